#pragma once

#include "sales/documento/CabeceraVenta.h"

#include <QList>
#include <QStringList>

#include <variant>

class QLineEdit;
class QWidget;

// The sales window's header fields and the member of the header each one shows, written once:
// the screen is read into the header and the header is shown on the screen from the same table.
class CamposCabecera
{
public:
    // How a field shows its member.
    enum class Control {
        Codigo,    // line edit: a code, 0 an empty field
        Numero,    // line edit: a whole number, 0 shown
        Importe,   // line edit: an amount with two decimals
        Medida,    // line edit: a measure with three decimals
        Fecha,     // line edit: dd/MM/yyyy
        Texto,     // line edit: trimmed text
        Parrafo,   // plain text edit
        Dato,      // combo box: the chosen item's data
        Indice,    // combo box: the chosen item's position
        Marca      // check box
    };
    using Miembro = std::variant<int CabeceraVenta::*, qint64 CabeceraVenta::*, Currency CabeceraVenta::*, double CabeceraVenta::*,
                                 QDate CabeceraVenta::*, QString CabeceraVenta::*, bool CabeceraVenta::*, QString DireccionEntrega::*>;

    // The names of the table's fields that no control of ventana bears.
    static QStringList sinControl(const QWidget &ventana);

    // A letter in a number would be read as 0: a field that holds a whole number does not take
    // one. The table's fields of numbers and amounts get theirs when the table finds them.
    static void soloEnteros(QLineEdit *campo);

    // Finds every field of the table among ventana's controls.
    explicit CamposCabecera(const QWidget &ventana);

    CabeceraVenta leer() const;
    void mostrar(const CabeceraVenta &cabecera) const;
    // Only the fields of the members given.
    void mostrar(const CabeceraVenta &cabecera, const QList<Miembro> &miembros) const;

private:
    struct Campo
    {
        const char *nombre;
        Control control;
        Miembro miembro;
    };
    struct Enlace
    {
        QWidget *control;
        const Campo *campo;
    };
    static const QList<Campo> &tabla();
    static void mostrarCampo(const Enlace &enlace, const CabeceraVenta &cabecera);

    QList<Enlace> m_enlaces;
};
