/*
 * Loads one report case from a folder under tests/data/reports: it reads data.json, loads either
 * the folder's template.xml or the program template named in "template", and fills it with rows,
 * named and positional parameters and subreport rows. Everything happens in the constructor, in
 * this order, because data and parameters can only be set once the template is loaded. Rows pass
 * through filas, which turns the fields listed in "types" into QDate or Currency values. The print
 * date is not set on the template; it is kept in fechaImpresion.
 */
#pragma once

#include "platform/types/Currency.h"
#include "printing/ReportTemplate.h"
#include "printing/RowDataSource.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

// A report case of tests/data/reports/<case>/: its template with the data of data.json, which holds
//   {"printDate": "yyyy-MM-dd", "rows": [...], "parameters": {"name": value},
//    "positional": [value for parameter 1, ...], "subreports": {"name": [...rows]},
//    "template": "resources/Rpt/File.xml", "types": {"field": "date" or "money"}}
// "template" names one of the program's own templates instead of the folder's template.xml;
// "types" reads a field's values as dates or amounts wherever it appears.
struct CasoInforme
{
    static QString carpeta(const QString &nombre) { return QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/reports/") + nombre; }

    // An unreadable file records a non-fatal failure but still returns readAll of the unopened
    // file, so the case goes on with empty bytes, which QJsonDocument parses as a null document
    // with an empty object.
    static QByteArray leer(const QString &ruta)
    {
        QFile fichero(ruta);
        if (!fichero.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "No puedo leer " << ruta.toStdString();
        return fichero.readAll();
    }

    // The JSON array is parsed by RowDataSource::fromJson and then copied row by row into a new
    // source with the same fields, converting typed cells as it goes. For example, with {"Fecha":
    // "date"}, "2026-01-02" becomes QDate(2026, 1, 2). Any non-empty type other than "date" is
    // read as Currency, not only "money".
    static std::shared_ptr<RowDataSource> filas(const QJsonValue &valor, const QJsonObject &tipos)
    {
        const RowDataSource leidas = RowDataSource::fromJson(QJsonDocument(valor.toArray()).toJson());
        auto tipadas = std::make_shared<RowDataSource>(leidas.fields());
        for (int fila = 0; fila < leidas.rowCount(); ++fila) {
            QVariantList valores;
            for (const QString &campo : leidas.fields()) {
                const QVariant celda = leidas.value(fila, campo);
                const QString tipo = tipos.value(campo).toString();
                // Null cells are passed through first, so a missing value stays null instead of
                // being converted. Fields with no entry in "types" are copied unchanged.
                if (celda.isNull() || tipo.isEmpty())
                    valores.append(celda);
                else if (tipo == QLatin1String("date"))
                    valores.append(QDate::fromString(celda.toString(), Qt::ISODate));
                else
                    valores.append(QVariant::fromValue(Currency::fromVariant(celda)));
            }
            tipadas->addRow(std::move(valores));
        }
        return tipadas;
    }

    explicit CasoInforme(const QString &nombre)
    {
        const QString dir = carpeta(nombre);
        const QJsonObject datos = QJsonDocument::fromJson(leer(dir + QStringLiteral("/data.json"))).object();
        const QString propia = datos.value(QStringLiteral("template")).toString();
        // A "template" path is taken relative to the ZELVORIN_SOURCE_DIR root, not to the case
        // folder.
        plantilla = ReportTemplate::fromFile(propia.isEmpty() ? dir + QStringLiteral("/template.xml")
                                                              : QStringLiteral(ZELVORIN_SOURCE_DIR "/") + propia);
        const QJsonObject tipos = datos.value(QStringLiteral("types")).toObject();
        plantilla.setData(filas(datos.value(QStringLiteral("rows")), tipos));
        const QJsonObject nombrados = datos.value(QStringLiteral("parameters")).toObject();
        for (auto parametro = nombrados.begin(); parametro != nombrados.end(); ++parametro)
            plantilla.setParameter(parametro.key(), parametro.value().toVariant());
        const QJsonArray posicionales = datos.value(QStringLiteral("positional")).toArray();
        // Positions are 1-based, matching setParameter(int), which refuses 0. Null entries are
        // skipped, so a case can set parameter 3 and leave 1 and 2 unset.
        for (int posicion = 1; posicion <= posicionales.size(); ++posicion)
            if (!posicionales[posicion - 1].isNull())
                plantilla.setParameter(posicion, posicionales[posicion - 1].toVariant());
        const QJsonObject subinformes = datos.value(QStringLiteral("subreports")).toObject();
        for (auto subinforme = subinformes.begin(); subinforme != subinformes.end(); ++subinforme)
            plantilla.subreport(subinforme.key()).setData(filas(subinforme.value(), tipos));
        // If printDate is missing or not in ISO form, this gives an invalid QDate.
        fechaImpresion = QDate::fromString(datos.value(QStringLiteral("printDate")).toString(), Qt::ISODate);
    }

    ReportTemplate plantilla;
    QDate fechaImpresion;
};
