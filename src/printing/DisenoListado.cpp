#include "printing/DisenoListado.h"

namespace {

// n / d to a whole number, halves to the even one; d > 0.
qint64 redondearPar(qint64 n, qint64 d)
{
    qint64 cociente = n / d;
    qint64 resto = n % d;
    if (resto < 0) {
        --cociente;
        resto += d;
    }
    if (2 * resto > d || (2 * resto == d && cociente % 2 != 0))
        ++cociente;
    return cociente;
}

// What stretched columns leave free at the right edge of the page.
constexpr int margenAjuste = 112;

}

DisenoListado::DisenoListado(QList<ColumnaListado> columnas, int separador)
    : m_columnas(std::move(columnas)), m_separador(separador)
{
}

int DisenoListado::total() const
{
    int total = 0;
    for (const ColumnaListado &columna : m_columnas)
        for (int ancho : columna.anchos)
            total += ancho + m_separador;
    return total;
}

bool DisenoListado::apaisado(int anchoVertical) const
{
    return total() > anchoVertical;
}

QList<DisenoListado::Colocacion> DisenoListado::colocar(int anchoPagina, bool ajustar) const
{
    // Every width is multiplied by the exact ratio numerador / denominador.
    const qint64 denominador = ajustar && total() > 0 ? total() : 1;
    const qint64 numerador = ajustar && total() > 0 ? anchoPagina - margenAjuste : 1;

    // The running position is kept exact: the widths placed, plus the gaps passed, scaled.
    qint64 anchos = 0;
    qint64 huecos = ajustar ? 0 : 1;
    QList<Colocacion> colocaciones;
    for (const ColumnaListado &columna : m_columnas) {
        Colocacion colocacion;
        for (int ancho : columna.anchos)
            colocacion.ancho += int(redondearPar(qint64(ancho) * numerador, denominador));
        const int corrida = int(anchos + redondearPar(huecos * m_separador * numerador, denominador));
        colocacion.x = columna.columna.X != 0 ? columna.columna.X : corrida;
        colocacion.y = columna.columna.Y != 0 ? columna.columna.Y : 2;
        colocaciones.append(colocacion);
        anchos += colocacion.ancho;
        ++huecos;
    }
    return colocaciones;
}
