#include "receipts/costes/AjustesCabeceraEntrada.h"

namespace {

// Hundred-thousandths of a percent in a percent and in the whole amount.
constexpr double enPorcentaje = 1e5;
constexpr double enTodo = 1e7;

// A share of an amount at a rate given in hundred-thousandths of a percent. The quotient of two
// exact doubles is the double nearest the decimal, whose shortest text is that decimal again:
// Currency multiplies by it exactly and rounds once.
Currency porcion(Currency importe, qint64 porcentaje)
{
    return importe * (double(porcentaje) / enTodo);
}

} // namespace

AjustesCabeceraEntrada AjustesCabeceraEntrada::Calcular_Porcentajes_Cabecera(const DocumentoEntrada &documento)
{
    AjustesCabeceraEntrada ajustes;
    if (documento.prorrateo == ProrrateoEntrada::PorUnidades) {
        ajustes.m_porUnidades = true;
        for (const LineaEntrada &linea : documento.lineas)
            ajustes.m_unidades += linea.unidades;
        ajustes.m_dentro = documento.gdf - documento.descuento;
        ajustes.m_fuera = documento.gff;
        return ajustes;
    }
    // Ten times the percent to Currency's four decimals is the percent to five, with the program's
    // rounding; its raw count is in hundred-thousandths of a percent.
    const auto porcentaje = [&](Currency valor, int tipo) -> qint64 {
        if (valor.isZero())
            return 0;
        if (tipo == TipoValorEntrada::Porcentaje)
            return (valor * 10).raw();
        if (documento.importe.isZero()) {
            ajustes.m_faltaImporte = true;
            return 0;
        }
        return (valor * 1000 / documento.importe).raw();
    };
    ajustes.m_p1 = porcentaje(documento.gdf, documento.tipoGDF) - porcentaje(documento.descuento, documento.tipoDto);
    ajustes.m_p2 = porcentaje(documento.gff, documento.tipoGFF);
    return ajustes;
}

double AjustesCabeceraEntrada::P1() const
{
    if (!m_porUnidades)
        return double(m_p1) / enPorcentaje;
    return hayUnidades() ? m_dentro.toDouble() / m_unidades.toDouble() : 0.0;
}

double AjustesCabeceraEntrada::P2() const
{
    if (!m_porUnidades)
        return double(m_p2) / enPorcentaje;
    return hayUnidades() ? m_fuera.toDouble() / m_unidades.toDouble() : 0.0;
}

Currency AjustesCabeceraEntrada::Dentro(Currency importe, Currency unidades) const
{
    if (!m_porUnidades)
        return porcion(importe, m_p1);
    return hayUnidades() ? m_dentro * unidades / m_unidades : Currency();
}

Currency AjustesCabeceraEntrada::Total(Currency importe, Currency unidades) const
{
    if (!m_porUnidades)
        return porcion(importe, m_p1 + m_p2);
    return hayUnidades() ? Dentro(importe, unidades) + m_fuera * unidades / m_unidades : Currency();
}
