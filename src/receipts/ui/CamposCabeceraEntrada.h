#pragma once

#include "receipts/documento/DocumentoEntrada.h"
#include "sales/ui/ControlCampo.h"

#include <QList>

#include <variant>

class QWidget;

// The receipt window's header fields and the member of the receipt each one shows, written once:
// the screen is read into the receipt and a resumed receipt is shown from the same table. The
// supplier and the warehouse are look-up fields of their own and are not in it.
class CamposCabeceraEntrada
{
public:
    using Control = ControlCampo::Control;
    using Miembro = std::variant<int DocumentoEntrada::*, Currency DocumentoEntrada::*, QDate DocumentoEntrada::*,
                                 QString DocumentoEntrada::*, bool DocumentoEntrada::*>;

    // Finds every field of the table among ventana's controls.
    explicit CamposCabeceraEntrada(const QWidget &ventana);

    // The receipt's header as the screen shows it, over the rest of documento.
    DocumentoEntrada leer(const DocumentoEntrada &documento) const;
    void mostrar(const DocumentoEntrada &documento) const;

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

    QList<Enlace> m_enlaces;
};
