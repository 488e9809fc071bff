#pragma once

#include "sales/documento/CabeceraVenta.h"
#include "sales/ui/ControlCampo.h"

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
    using Control = ControlCampo::Control;
    using Miembro = std::variant<int CabeceraVenta::*, qint64 CabeceraVenta::*, Currency CabeceraVenta::*, double CabeceraVenta::*,
                                 QDate CabeceraVenta::*, QString CabeceraVenta::*, bool CabeceraVenta::*, QString DireccionEntrega::*>;

    // The names of the table's fields that no control of ventana bears.
    static QStringList sinControl(const QWidget &ventana);

    // The table's fields of numbers and amounts get their validator when the table finds them.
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
