/*
 * Stores replenishment preferences in Reposicion_Pref, each public procedure wrapped by
 * Procedimiento::Ejecutar so that its statements commit together or not at all. Codes come from a
 * ContadorCodigos over Contador_Reposicion_Pref with five sequence digits, taken for the warehouse
 * and the year of fecha. The public fields make up the key and the row, and clave() reads them at
 * each call, so codAlmacen and codigo must be set before any procedure but Insertar.
 */
#include "receipts/reposicion/clsAlmacen_Rep_PreF.h"

#include "components/context/clsEmpresa.h"
#include "receipts/reposicion/ContadorCodigos.h"
#include "receipts/reposicion/Procedimiento.h"

namespace {

const QString Clase = QStringLiteral("clsAlmacen_Rep_PreF::");
const QString CondicionClave = QStringLiteral(" WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Codigo = ?");
// yyWW and five digits, every one of them for preferences.
constexpr int Cifras = 5;
// The whole five-digit sequence: for 2024 and warehouse 3 the first code is 240300001 and the last
// 240399999.
constexpr ContadorCodigos::Rango Rango{0, 99999};

} // namespace

clsAlmacen_Rep_PreF::clsAlmacen_Rep_PreF(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

bool clsAlmacen_Rep_PreF::Insertar()
{
    // insertar sets codigo inside the transaction. When the transaction rolls back, the reserved
    // code goes back to the counter, so the field is put back too.
    const qint64 antes = codigo;
    const bool insertada = Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Insertar"), [this] { insertar(); });
    if (!insertada)
        codigo = antes;
    return insertada;
}

bool clsAlmacen_Rep_PreF::Modificar()
{
    const qint64 antes = codigo;
    const bool modificada = Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Modificar"), [this] {
        // Zero rows changed means the preference is not stored; it is then inserted under a new
        // code, and codigo is restored below if that fails.
        if (m_conexion.execute(QStringLiteral("UPDATE Reposicion_Pref SET Observaciones = ?") + CondicionClave,
                               QVariantList{observaciones} + clave())
            == 0)
            insertar();
    });
    if (!modificada)
        codigo = antes;
    return modificada;
}

bool clsAlmacen_Rep_PreF::Eliminar()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Eliminar"), [this] { eliminar(); });
}

bool clsAlmacen_Rep_PreF::Eliminar_Lineas()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Eliminar_Lineas"), [this] { eliminarLineas(); });
}

// Lines go first; if the preference row is missing, the throw from eliminar rolls back the lines'
// deletion too.
bool clsAlmacen_Rep_PreF::Anular()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Anular"), [this] {
        eliminarLineas();
        eliminar();
    });
}

std::optional<qint64> clsAlmacen_Rep_PreF::Dev_Codigo(bool reservar)
{
    qint64 siguiente = 0;
    // Runs in its own transaction, which commits after a reservation, so a reserved code stays
    // taken.
    if (!Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Dev_Codigo"),
                                 [&] { siguiente = siguienteCodigo(reservar); }))
        return std::nullopt;
    return siguiente;
}

qint64 clsAlmacen_Rep_PreF::siguienteCodigo(bool reservar) const
{
    return ContadorCodigos(m_conexion, QStringLiteral("Contador_Reposicion_Pref"), Cifras, Rango)
        .Siguiente(m_empresa.Codigo(), fecha, codAlmacen, reservar);
}

void clsAlmacen_Rep_PreF::insertar()
{
    // A new preference is pending until the central warehouse serves it.
    codigo = siguienteCodigo(true);
    m_conexion.execute(QStringLiteral("INSERT INTO Reposicion_Pref (Cod_Empresa, Cod_Almacen, Codigo, Fecha, Cod_AlmacenD, Pendiente, "
                                      "Observaciones) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                       clave() << fecha << codAlmacenD << observaciones);
}

void clsAlmacen_Rep_PreF::eliminar() const
{
    if (m_conexion.execute(QStringLiteral("DELETE FROM Reposicion_Pref") + CondicionClave, clave()) == 0)
        throw DatabaseError(QStringLiteral("La preferencia de reposición %1 del almacén %2 no existe.").arg(codigo).arg(codAlmacen));
}

void clsAlmacen_Rep_PreF::eliminarLineas() const
{
    // Deleting no lines is not refused, unlike eliminar.
    m_conexion.execute(QStringLiteral("DELETE FROM Reposicion_Pref_Lineas") + CondicionClave, clave());
}

QVariantList clsAlmacen_Rep_PreF::clave() const
{
    return {m_empresa.Codigo(), codAlmacen, codigo};
}
