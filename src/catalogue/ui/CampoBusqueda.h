#pragma once

#include "catalogue/Busqueda.h"

#include <QWidget>

class Buscador;
class DialogService;
class QLabel;
class QLineEdit;

// A code field that knows its table: the code typed shows its name; an unknown code is said so
// and emptied; F3 opens the picker and takes the code chosen. With new codes allowed (the
// maintenance window's own code), an unknown code is accepted as a new record.
class CampoBusqueda : public QWidget
{
    Q_OBJECT
public:
    CampoBusqueda(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos, QWidget *parent = nullptr);

    void setAdmiteNuevos(bool admite) { m_admiteNuevos = admite; }
    QString codigo() const;
    QString nombre() const;
    // Shows the code and its name, without checking or announcing it.
    void setCodigo(const QString &codigo);
    void setSoloLectura(bool soloLectura);
    QLineEdit *editor() const { return m_editor; }
    // Opens the picker; the chosen code is taken as if typed.
    void buscar();

signals:
    // A code was accepted: empty, known (existe) or, when new codes are allowed, unknown.
    void codigoAceptado(const QString &codigo, bool existe);
    // What was typed was refused, said so and emptied.
    void codigoRechazado();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Checks what was typed; false when it was refused (and emptied).
    bool validar();
    void validarYSeguir();
    void rechazar(const QString &mensaje);

    const Busqueda &m_busqueda;
    const Buscador &m_buscador;
    DialogService &m_dialogos;
    QLineEdit *m_editor;
    QLabel *m_nombre;
    QString m_validado;          // the text last checked, so that leaving the field does not check it twice
    bool m_admiteNuevos = false;
};
