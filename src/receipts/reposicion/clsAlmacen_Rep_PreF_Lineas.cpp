/*
 * Stores the lines of a replenishment preference in Reposicion_Pref_Lineas, keyed by company,
 * warehouse, preference code and article. The four unit columns are listed once in Unidades, and
 * the SELECT, UPDATE and INSERT statements all build their column lists and values from it. Adding
 * a unit therefore means one entry there and a member in the class. Each public procedure runs
 * under Procedimiento::Ejecutar, and Modificar falls back to insertar when no row matches.
 */
#include "receipts/reposicion/clsAlmacen_Rep_PreF_Lineas.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/RecordFields.h"
#include "receipts/reposicion/Procedimiento.h"

#include <array>
#include <utility>

namespace {

using Linea = clsAlmacen_Rep_PreF_Lineas;

const QString Clase = QStringLiteral("clsAlmacen_Rep_PreF_Lineas::");
const QString CondicionClave = QStringLiteral(" WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Codigo = ? AND Cod_Articulo = ?");

// The line's units and their columns, in the order every statement takes them.
const std::array<std::pair<QString, Currency Linea::*>, 4> Unidades{{{QStringLiteral("Unidades"), &Linea::unidades},
                                                                     {QStringLiteral("UnidadesVenta"), &Linea::unidadesVenta},
                                                                     {QStringLiteral("UnidadesResto"), &Linea::unidadesResto},
                                                                     {QStringLiteral("UnidadesGen"), &Linea::unidadesGen}}};

// With sufijo " = ?" this gives "Unidades = ?", "UnidadesVenta = ?" and so on, ready for a SET
// list; without it, the bare column names.
QStringList columnasUnidades(const QString &sufijo = {})
{
    QStringList columnas;
    for (const auto &[columna, miembro] : Unidades)
        columnas << columna + sufijo;
    return columnas;
}

// Values come in the same order as columnasUnidades, read through the member pointers.
QVariantList valoresUnidades(const Linea &linea)
{
    QVariantList valores;
    for (const auto &[columna, miembro] : Unidades)
        valores << QVariant::fromValue(linea.*miembro);
    return valores;
}

} // namespace

clsAlmacen_Rep_PreF_Lineas::clsAlmacen_Rep_PreF_Lineas(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

bool clsAlmacen_Rep_PreF_Lineas::Cargar()
{
    // The units change only once all of them are read.
    std::array<Currency, Unidades.size()> leidas{};
    bool existe = false;
    const bool leida = Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Cargar"), [&] {
        ResultSet fila = m_conexion.query(
            QStringLiteral("SELECT %1 FROM Reposicion_Pref_Lineas").arg(columnasUnidades().join(QStringLiteral(", "))) + CondicionClave,
            clave());
        existe = fila.next();
        // Reads only when a row came back; otherwise leidas keeps its initial entries.
        for (std::size_t i = 0; existe && i < Unidades.size(); ++i)
            leidas[i] = fila.money(Unidades[i].first);
    });
    // On failure the members keep what they had, since leidas is copied in only after a commit.
    if (!leida)
        return false;
    for (std::size_t i = 0; i < Unidades.size(); ++i)
        this->*Unidades[i].second = leidas[i];
    return existe;
}

bool clsAlmacen_Rep_PreF_Lineas::Insertar()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Insertar"), [this] { insertar(); });
}

bool clsAlmacen_Rep_PreF_Lineas::Modificar()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Modificar"), [this] {
        // The SET placeholders come before those of CondicionClave, so the unit values must be
        // bound ahead of clave().
        const QString sql = QStringLiteral("UPDATE Reposicion_Pref_Lineas SET ") + columnasUnidades(QStringLiteral(" = ?")).join(QStringLiteral(", "))
                            + CondicionClave;
        if (m_conexion.execute(sql, valoresUnidades(*this) + clave()) == 0)
            insertar();
    });
}

bool clsAlmacen_Rep_PreF_Lineas::Eliminar()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Eliminar"), [this] {
        if (m_conexion.execute(QStringLiteral("DELETE FROM Reposicion_Pref_Lineas") + CondicionClave, clave()) == 0)
            throw DatabaseError(QStringLiteral("El artículo %1 no está en la preferencia de reposición %2 del almacén %3.")
                                    .arg(codArticulo)
                                    .arg(codigo)
                                    .arg(codAlmacen));
    });
}

void clsAlmacen_Rep_PreF_Lineas::insertar() const
{
    // A line needs the preference's code; 0 is taken as not yet stored.
    if (codigo == 0)
        throw DatabaseError(QStringLiteral("La línea no tiene preferencia de reposición: guarde antes la preferencia."));
    const QStringList columnas = QStringList{QStringLiteral("Cod_Empresa"), QStringLiteral("Cod_Almacen"), QStringLiteral("Codigo"),
                                             QStringLiteral("Cod_Articulo")}
                                 + columnasUnidades();
    // The bound values follow columnas: the four key parts, then the units in Unidades order.
    m_conexion.execute(RecordFields::insert(QStringLiteral("Reposicion_Pref_Lineas"), columnas), clave() + valoresUnidades(*this));
}

QVariantList clsAlmacen_Rep_PreF_Lineas::clave() const
{
    return {m_empresa.Codigo(), codAlmacen, codigo, codArticulo};
}
