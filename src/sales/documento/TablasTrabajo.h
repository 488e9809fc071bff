#pragma once

#include "platform/database/Connection.h"
#include "sales/documento/DocumentoVenta.h"

#include <optional>

class DialogService;
class clsEmpresa;

// The copy of the document a sales window edits, kept in the six working tables of the user while
// it is edited, so that a document on hold or interrupted can be taken up again as the screen
// showed it. One instance serves one window: it remembers the working document's code.
//
// Every write is one transaction: a database error is shown with its text, under "¡ Atención !",
// and leaves the tables and the code as they were before the call.
class TablasTrabajo
{
public:
    // Where the program runs that has a working document open in a window: the workstation's host
    // and the program's process. Its working header carries them until it is put on hold; a session
    // of that program still open (SGD_Sesiones) means the window is still there.
    struct Puesto
    {
        QString host;
        qint64 proceso = 0;

        static Puesto Actual();   // this program's
    };

    TablasTrabajo(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos, Puesto puesto = Puesto::Actual());

    // The working document's code, given by the database with its header row; 0 while there is none.
    qint64 Codigo() const { return m_codigo; }
    // A program without a user ties the documents it starts from now on to its open session row, so
    // that a killed run's are told from a live one's; a window's documents belong to no session.
    void setSesion(qint64 sesion) { m_sesion = sesion; }

    // Removes, with all their rows, the working documents of sessions that are no longer open (a
    // run killed halfway, whose session start-up has since closed as abandoned); those of open
    // sessions and the users' own documents are left alone. Answers how many documents went.
    static int BorrarAbandonados(const Connection &conexion);

    // Writes line numLinea (from 1) of the document and its serials, lot and locations; with conKit
    // also the kit composition of its article, from the catalogue. Creates the working header with
    // the first line and rewrites it with every later one, so the header row always holds the
    // header and total of the last save. A comment line keeps no rows but its own.
    bool Guardar_Temporal(const DocumentoVenta &documento, int numLinea, bool conKit);
    // Line numLinea was inserted into the document (a comment): the rows of the lines after it move
    // one number on and the line is written, with the header.
    bool Insertar_Linea(const DocumentoVenta &documento, int numLinea);
    // cuantas lines from numLinea on were removed from the document: their rows go, the rows of the
    // later lines move back, and the header is rewritten.
    bool Eliminar_Lineas(const DocumentoVenta &documento, int numLinea, int cuantas);
    // The cuantasPrimera lines from primera on and the cuantasSegunda lines right after them
    // exchanged places in the document: their rows take their new numbers, with the header.
    bool Intercambiar_Lineas(const DocumentoVenta &documento, int primera, int cuantasPrimera, int cuantasSegunda);
    // Rewrites the header row after a change of the header; nothing to do before the first line.
    bool Actualizar_Cabecera(const DocumentoVenta &documento);
    // Puts the document on hold: its header row is rewritten, no window holds it any longer and the
    // window forgets its code.
    bool Espera(const DocumentoVenta &documento);
    // Removes the working document from all six tables and empties the document's lines and totals.
    bool Borrar_Temporal(DocumentoVenta &documento);
    // The document has been handed over (confirmed): its rows now belong to whoever took them.
    void Olvidar() { m_codigo = 0; }

    // A working document as its rows hold it: header, total (the other running totals are left for
    // the lines to give again) and lines with their serials, lot and locations; what the rows do not
    // keep, such as the article's controls, is left at its default. std::nullopt when there is
    // none, or after a message when it could not be read.
    std::optional<DocumentoVenta> Leer(qint64 codigo) const;

    // Where a document's rows lie, in the working tables or in a stored family: the header table
    // and its sub-tables (empty: the family keeps none), and the condition, with its values, that
    // picks the document's rows in each of them. A condition on the line rows leaves out the lines
    // it refuses, with their sub-rows.
    struct Filas
    {
        QString cabecera, lineas, nseries, lotes, ubicaciones;
        QString condicion;
        QVariantList clave;
        QString condicionLineas;
        QVariantList valoresLineas;
    };
    // A document as its rows hold it, read as Leer reads a working one; std::nullopt when its
    // header row is not there. A database error is thrown.
    static std::optional<DocumentoVenta> LeerFilas(const Connection &conexion, const Filas &filas);

    // The condition, over the working header named tabla, that no window of a running program has
    // the document open: it was put on hold, or the session of the program that had it has ended.
    static QString SinAbrir(const QString &tabla);
    // Takes the held document codigo of usuario out of the working tables, inside the caller's
    // transaction. One statement decides it, so two workstations never both take it; a document
    // another workstation took first, or one a window has open, throws DatabaseError saying so.
    static void TomarEnEspera(const Connection &conexion, int empresa, int usuario, qint64 codigo);

private:
    qint64 insertarCabecera(const DocumentoVenta &documento) const;
    void actualizarCabecera(qint64 codigo, const DocumentoVenta &documento) const;
    void borrarFilas(qint64 codigo, bool conCabecera) const;
    void guardarLinea(qint64 codigo, const LineaVenta &linea, int numLinea, bool conKit) const;
    // Renumbers the line rows from desde on by desplazamiento, in all five line tables; the numbers
    // pass through their negatives so that no two rows ever share one.
    void renumerar(qint64 codigo, int desde, int desplazamiento) const;
    // Runs a write in one transaction; a database error is shown and answers false.
    template <typename Escritura>
    bool enTransaccion(Escritura escritura);

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
    Puesto m_puesto;
    qint64 m_codigo = 0;
    qint64 m_sesion = 0;
};
