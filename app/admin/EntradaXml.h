#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A line of a goods receipt received as a file, as typed: the article field's text (bar code,
// article code or supplier reference), boxes, loose units, price, discount percent, and the lot
// and expiry its lot dialog takes.
struct LineaEntradaXml
{
    QString codBarras;
    QString bultos;
    QString unidades;
    QString precio;
    QString pDescuento;
    QString lote;
    QString caducidad;

    bool operator==(const LineaEntradaXml &) const = default;
};

// A goods receipt received as a file: a root element of any name holding Cabecera (the header
// values by their column names) and Lineas, one child element per line. Values are kept as the
// file writes them, for the receipt's rules to read as the window reads its fields; an element
// not given is empty, one not named here is skipped.
struct EntradaXml
{
    // A receipt file is a few kilobytes; a larger one is refused before it is read.
    static constexpr qint64 TamanoMaximo = 8 * 1024 * 1024;
    // Four levels (root, Lineas, line, value); anything much deeper is no receipt.
    static constexpr int ProfundidadMaxima = 16;

    QString importe;
    QString dto;
    QString tDto;
    QString gdf;
    QString tGdf;
    QString gff;
    QString tGff;
    QString prorrateo;
    QString documento;
    QList<LineaEntradaXml> lineas;

    // Reads a file; std::nullopt with the reason in error (in Spanish) when it is not a regular
    // file, cannot be read, is too large, is not well-formed XML, is nested too deep, or has a value
    // element holding elements.
    static std::optional<EntradaXml> Leer(const QString &ruta, QString &error);
    static std::optional<EntradaXml> LeerTexto(const QByteArray &contenido, QString &error);

    bool operator==(const EntradaXml &) const = default;
};
