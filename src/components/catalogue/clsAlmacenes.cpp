/*
 * Loads one warehouse of the context's company through FichaCatalogo, like the other catalogue
 * records: Cargar gives the text used in messages, and leer reads the row by company and code and
 * copies its columns into an Almacen.
 */
#include "components/catalogue/clsAlmacenes.h"

#include "components/context/clsEmpresa.h"

clsAlmacenes::clsAlmacenes(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsAlmacenes::Cargar(int codigo)
{
    return cargar(QStringLiteral("el almacén %1").arg(codigo), [&] { return leer(codigo); });
}

std::optional<Almacen> clsAlmacenes::leer(int codigo) const
{
    // Warehouses are keyed by the company's own code, not by its articles or customers company.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Nombre, Abrev, TipoImpuesto, Porc_Incremento_Albaran, "
                                                     "BloquearFacturacionExterna, ControlUbicacion, Control_Lotes, Control_Caducidad, "
                                                     "TextoConvenio, Cod_AlmacenConvenio, Tarifa, TarifaProm, Verif_ComprasMini, "
                                                     "VerifArtAlmacenEntradas, CfgStockTransito, CheckvsPed, Cod_GrpBlq, CtaVentas, "
                                                     "Bloqueado, Cod_EmpresaCont FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), codigo});
    // No row means no such warehouse; cargar then marks it as missing rather than failed.
    if (!fila.next())
        return std::nullopt;
    Almacen a;
    // Each field is read by column name, so a column added to the SELECT must also be copied here,
    // and each one copied here must be in the SELECT.
    a.codigo = fila.integer(QStringLiteral("Codigo"));
    a.nombre = fila.text(QStringLiteral("Nombre"));
    a.abrev = fila.text(QStringLiteral("Abrev"));
    a.tipoImpuesto = fila.integer(QStringLiteral("TipoImpuesto"));
    a.porcIncrementoAlbaran = fila.money(QStringLiteral("Porc_Incremento_Albaran"));
    a.bloquearFacturacionExterna = fila.flag(QStringLiteral("BloquearFacturacionExterna"));
    a.controlUbicacion = fila.flag(QStringLiteral("ControlUbicacion"));
    a.controlLotes = fila.flag(QStringLiteral("Control_Lotes"));
    a.controlCaducidad = fila.flag(QStringLiteral("Control_Caducidad"));
    a.textoConvenio = fila.flag(QStringLiteral("TextoConvenio"));
    a.almacenConvenio = fila.integer(QStringLiteral("Cod_AlmacenConvenio"));
    a.tarifa = fila.integer(QStringLiteral("Tarifa"));
    a.tarifaProm = fila.integer(QStringLiteral("TarifaProm"));
    a.verifComprasMini = fila.flag(QStringLiteral("Verif_ComprasMini"));
    a.verifArtAlmacenEntradas = fila.flag(QStringLiteral("VerifArtAlmacenEntradas"));
    a.cfgStockTransito = fila.integer(QStringLiteral("CfgStockTransito"));
    a.checkvsPed = fila.flag(QStringLiteral("CheckvsPed"));
    // Cod_GrpBlq lands in grupoBloqueo and, below, Cod_EmpresaCont in empresaContable: fields not
    // named after their columns.
    a.grupoBloqueo = fila.integer(QStringLiteral("Cod_GrpBlq"));
    a.ctaVentas = fila.text(QStringLiteral("CtaVentas"));
    a.bloqueado = fila.flag(QStringLiteral("Bloqueado"));
    a.empresaContable = fila.integer(QStringLiteral("Cod_EmpresaCont"));
    return a;
}
