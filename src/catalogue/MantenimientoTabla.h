#pragma once

#include "catalogue/Buscador.h"
#include "catalogue/DescripcionTabla.h"
#include "platform/database/Connection.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

class clsEmpresa;

// Loads, checks, saves and deletes the records of a catalogue table as its description says.
// The window hands over what the user typed, as text; a record is saved with its grids in one
// transaction, and a refused record or deletion changes nothing. Database errors are thrown as
// DatabaseError for the window to show.
class MantenimientoTabla
{
public:
    struct Registro
    {
        QString codigo;
        bool nuevo = true;                    // not in the table when it was loaded
        QHash<QString, QString> campos;       // column -> text
        QList<QList<QStringList>> rejillas;   // for each grid, its rows' texts in column order
    };

    // Why a record cannot be saved or deleted, and where: a field's column, or a grid and row.
    struct Aviso
    {
        QString mensaje;
        QString campo;
        int rejilla = -1;
        int fila = -1;
    };

    MantenimientoTabla(Connection conexion, const DescripcionTabla &descripcion, const clsEmpresa &empresa);

    const DescripcionTabla &descripcion() const { return m_descripcion; }
    const Buscador &buscador() const { return m_buscador; }

    std::optional<Registro> cargar(const QString &codigo) const;
    // An empty record with that code, with the rows its grids start with.
    Registro nuevo(const QString &codigo) const;
    std::optional<Aviso> validar(const Registro &registro) const;
    // Whether what the window holds differs from the record as it was loaded.
    bool cambiado(const Registro &cargado, const Registro &actual) const;
    // Saves the record and its grids; the reason when it cannot, and then nothing changed.
    std::optional<Aviso> guardar(const Registro &registro) const;
    // Deletes the record and its rows unless other rows name it; the reason when it cannot.
    std::optional<Aviso> borrar(const QString &codigo) const;

private:
    QString donde(TablaCodigos::Ambito ambito, QVariantList &parametros) const;
    // Which rows of a table keyed by that company code can keep this table's code from being deleted.
    QString dondeUso(TablaCodigos::Ambito ambito, QVariantList &parametros) const;
    bool existe(const QVariant &codigo) const;
    QList<QStringList> filasDeRejilla(const Rejilla &rejilla, const QVariant &codigo) const;
    QStringList codigosDe(const TablaCodigos &tabla) const;
    std::optional<Aviso> validarTexto(const Campo &campo, const QString &texto) const;
    std::optional<Aviso> usadoPorOtro(const Rejilla &rejilla, const Campo &campo, const QString &texto, const QString &codigo) const;
    static bool filaVacia(const Rejilla &rejilla, const QStringList &fila);
    void guardarRejilla(const Rejilla &rejilla, const QVariant &codigo, const QList<QStringList> &filas) const;

    Connection m_conexion;
    const DescripcionTabla &m_descripcion;
    const clsEmpresa &m_empresa;
    Buscador m_buscador;
};
