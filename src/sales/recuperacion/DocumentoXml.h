#pragma once

#include "platform/types/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A line of a sales document received as a file.
struct LineaXml
{
    static constexpr int Comentario = -1;   // Cod_Articulo of a comment line

    int codArticulo = 0;   // any value but -1: an article, found by its bar code
    QString codBarras;
    QString descripcion;   // a comment's text; the description of an article that has none
    int bultos = 0;
    Currency unidades;
    Currency peso;
    Currency pvpBase;
    Currency precio;
    QString convenio;
    Currency pDescuento;
    Currency costo;        // taken only by credits and by changes of a stored document

    bool esComentario() const { return codArticulo == Comentario; }
    bool operator==(const LineaXml &) const = default;
};

// A sales document received as a file: a root element holding Cabecera (series and code, which
// only name the document in messages, header discounts and expenses, observations and the
// external total) and Lineas, one child element per line. Element names are fixed; an element
// not given keeps its default.
struct DocumentoXml
{
    // A document file is a few kilobytes; a larger one is refused before it is read.
    static constexpr qint64 TamanoMaximo = 8 * 1024 * 1024;
    // The document is four levels deep (root, Lineas, Linea, value); anything much deeper is no document.
    static constexpr int ProfundidadMaxima = 16;

    int serie = 0;
    qint64 codigo = 0;
    Currency dto1, dto2, gdf;
    int tDto1 = 0, tDto2 = 0, tGdf = 0;   // 0 percent, 1 amount
    QString observ;
    QString observ2;
    Currency importeTotalExterno;
    QList<LineaXml> lineas;

    // The document as the not-found message names it: "002-1234".
    QString Nombre() const;

    // Reads a file; std::nullopt with the reason in error (in Spanish) when it is not a regular
    // file, cannot be read, is larger than TamanoMaximo, is not well-formed XML, is nested deeper
    // than ProfundidadMaxima, or holds a value that is not of its kind (a value element holding
    // elements included).
    static std::optional<DocumentoXml> Leer(const QString &ruta, QString &error);
    static std::optional<DocumentoXml> LeerTexto(const QByteArray &contenido, QString &error);

    bool operator==(const DocumentoXml &) const = default;
};
