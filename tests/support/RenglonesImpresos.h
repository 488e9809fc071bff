#pragma once

#include "platform/types/Currency.h"
#include "printing/ReportDocument.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>

// Rendered pages read back as a reader sees them: one text per printed row (the texts that share
// a top edge, left to right, joined by a space), page after page.
inline QStringList renglonesImpresos(const ReportDocument &documento)
{
    QStringList renglones;
    for (const ReportPage &pagina : documento.pages) {
        std::map<int, std::map<int, QString>> filas;   // top -> left -> text
        for (const PageItem &item : pagina.items) {
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                filas[item.rect.top()][item.rect.left()] = item.text;
        }
        for (const auto &[arriba, fila] : filas) {
            QStringList textos;
            for (const auto &[izquierda, texto] : fila)
                textos << texto;
            renglones << textos.join(QLatin1Char(' '));
        }
    }
    return renglones;
}

// Whether the totals add up as printed: the lines' sum ("Suma") with the discounts, expenses and
// eco fees printed under it comes to the base printed after them. Answers what does not.
inline QString descuadreImpreso(const QStringList &renglones)
{
    static const QRegularExpression ajuste(
        QStringLiteral("^(Suma|Descuento|Gastos financieros|Ecotasas)\\b.* (-?[\\d.]+,\\d\\d)$"));
    static const QRegularExpression base(QStringLiteral("Base imponible (-?[\\d.]+,\\d\\d)$"));
    const auto importe = [](QString texto) { return Currency::fromDouble(texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()); };
    Currency suma;
    int ajustes = 0;
    for (const QString &renglon : renglones) {
        if (const QRegularExpressionMatch leido = ajuste.match(renglon); leido.hasMatch()) {
            suma += importe(leido.captured(2));
            ++ajustes;
        } else if (const QRegularExpressionMatch leida = base.match(renglon); leida.hasMatch()) {
            if (ajustes == 0)
                return QStringLiteral("no hay suma ni ajustes antes de la base");
            const Currency impresa = importe(leida.captured(1));
            return suma == impresa ? QString()
                                   : QStringLiteral("la suma y los ajustes dan %1 y la base es %2").arg(suma.toString(), impresa.toString());
        }
    }
    return QStringLiteral("no se imprimió la base");
}
