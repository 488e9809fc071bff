/*
 * Stores warehouse orders in Pedidos_Almacen and gives them codes from a ContadorCodigos over
 * Contador_Pedidos_Alm, per ordering warehouse almPide and the year of fecha. The company's
 * OficinaCentral parameter chooses which part of the four-digit sequence the codes come from. Each
 * procedure runs under Procedimiento::Ejecutar, which shows its errors.
 */
#include "receipts/reposicion/clsPedidos_Alm.h"

#include "components/context/clsEmpresa.h"
#include "receipts/reposicion/ContadorCodigos.h"
#include "receipts/reposicion/Procedimiento.h"

#include <QDateTime>

namespace {

const QString Clase = QStringLiteral("clsPedidos_Alm::");
// yyWW and four digits: a store's orders take them below the central office's.
constexpr int Cifras = 4;
// For 2024 and warehouse 5, a store's codes run from 24050001 to 24057999 and the central office's
// from 24058001 to 24059999.
constexpr ContadorCodigos::Rango RangoTienda{0, 7999};
constexpr ContadorCodigos::Rango RangoOficinaCentral{8000, 9999};

} // namespace

clsPedidos_Alm::clsPedidos_Alm(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

std::optional<bool> clsPedidos_Alm::Existe()
{
    bool existe = false;
    // Gives std::nullopt when the count fails, and false when the order is not stored.
    if (!Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Existe"), [&] {
            existe = m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Pedidos_Almacen WHERE Cod_Empresa = ? AND Codigo = ?"),
                                       {m_empresa.Codigo(), codigo})
                         .toInt()
                     > 0;
        }))
        return std::nullopt;
    return existe;
}

bool clsPedidos_Alm::Insertar()
{
    // Worked on a local copy, so that codigo changes only once the insert commits. A nonzero
    // codigo is used as given, and no counter code is taken.
    qint64 codigoDado = codigo;
    const bool insertado = Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Insertar"), [&] {
        // Checked before any code is taken, since the code's year comes from the date.
        if (!fecha.isValid())
            throw DatabaseError(QStringLiteral("El pedido no tiene fecha."));
        if (codigoDado == 0)
            codigoDado = siguienteCodigo(true);
        // The Hora column gets the date with the time, or midnight when hora is not set.
        const QDateTime momento(fecha, hora.isValid() ? hora : QTime(0, 0));
        m_conexion.execute(QStringLiteral("INSERT INTO Pedidos_Almacen (Cod_Empresa, Codigo, Fecha, Hora, Alm_Pide, Alm_Sirve, Referencia, "
                                          "Usuario, Enviado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {m_empresa.Codigo(), codigoDado, fecha, momento, almPide, almSirve, referencia, usuario, enviado});
    });
    if (insertado)
        codigo = codigoDado;
    return insertado;
}

std::optional<qint64> clsPedidos_Alm::Dev_Codigo(bool reservar)
{
    qint64 siguiente = 0;
    if (!Procedimiento::Ejecutar(m_conexion, m_dialogos, Clase + QStringLiteral("Dev_Codigo"),
                                 [&] { siguiente = siguienteCodigo(reservar); }))
        return std::nullopt;
    return siguiente;
}

qint64 clsPedidos_Alm::siguienteCodigo(bool reservar) const
{
    // Asked of the company at each call, then used to pick the range.
    const bool oficinaCentral = m_empresa.Parametro(QStringLiteral("OficinaCentral")).toBool();
    return ContadorCodigos(m_conexion, QStringLiteral("Contador_Pedidos_Alm"), Cifras, oficinaCentral ? RangoOficinaCentral : RangoTienda)
        .Siguiente(m_empresa.Codigo(), fecha, almPide, reservar);
}
