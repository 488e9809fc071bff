#pragma once

#include "printing/ListadoRejilla.h"
#include "printing/ReportTemplate.h"

#include <QDate>
#include <optional>

class DialogService;
class QWidget;

// Hands a prepared report to the viewer. Callers set Report and call Cargar(true, 120).
class clsView
{
public:
    // The zoom every preview of the program opens at.
    static constexpr int ZoomHabitual = 120;

    clsView(DialogService &dialogos, QDate fechaImpresion, QWidget *padre = nullptr);

    std::optional<ReportTemplate> Report;
    bool MostrarGrupos = false;   // the viewer has no group tree; kept for callers that set it
    // A grid list's columns and rows, which the viewer then also exports to a spreadsheet.
    std::optional<ListadoRejilla> Hoja;
    QString Impresora;            // where the viewer's print button prints; empty: the default printer

    // Shows the viewer at that zoom; modally, it returns once the window is closed.
    void Cargar(bool modal, int zoom);

private:
    DialogService &m_dialogos;
    QDate m_fecha;
    QWidget *m_padre;
};
