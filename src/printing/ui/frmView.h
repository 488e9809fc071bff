#pragma once

#include "printing/ListadoRejilla.h"
#include "printing/ReportDocument.h"
#include "printing/ReportTemplate.h"

#include <QDate>
#include <QDialog>
#include <memory>

class DialogService;
class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QThread;
class QTimer;
class QToolButton;

// The report viewer "Zelvorin - Visor de Reportes": pages a prepared report, zooms, prints and
// exports it to PDF. The report renders on a worker thread so that the window stays live without
// pumping events; a render still running after half a second shows the loading panel, whose
// squares step every 200 ms until the pages are there.
class frmView : public QDialog
{
    Q_OBJECT

public:
    frmView(ReportTemplate informe, DialogService &dialogos, QDate fechaImpresion, QWidget *parent = nullptr);
    // Pages already rendered, such as a document just stored: nothing is loading.
    frmView(ReportDocument documento, const QString &titulo, DialogService &dialogos, QWidget *parent = nullptr);
    ~frmView() override;

    int Zoom() const { return m_zoom; }
    void setZoom(int porcentaje);
    // The printer that the print button uses; empty for the workstation's default.
    // What the print dialog proposes: the printer (empty for the workstation's default) and copies.
    void setImpresora(const QString &impresora) { m_impresora = impresora; }
    void setCopias(int copias) { m_copias = copias; }
    // The list behind a grid report: the viewer then exports it to XLSX or CSV too.
    void setHoja(ListadoRejilla hoja);

    bool cargando() const;
    const ReportDocument &documento() const { return m_documento; }
    int paginaActual() const { return m_pagina; }   // from 0
    void irAPagina(int pagina);

    void imprimir();
    void exportarPdf();
    void exportarHoja();

signals:
    // The pages are ready to show, or the render failed and its error was shown.
    void informeCargado();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Resultado;

    void construir();
    void mostrarDocumento(ReportDocument documento);
    void renderizado();
    void tic();
    void mostrarPagina();
    void centrarPanel();

    DialogService &m_dialogos;
    QString m_titulo;
    QString m_impresora;
    int m_copias = 1;
    std::optional<ListadoRejilla> m_hoja;
    ReportDocument m_documento;
    int m_pagina = 0;
    int m_zoom = 120;
    int m_posicion = -1;

    std::shared_ptr<Resultado> m_resultado;
    QThread *m_hilo = nullptr;
    QTimer *Timer1 = nullptr;
    QScrollArea *crvRep = nullptr;
    QLabel *m_imagenPagina = nullptr;
    QLabel *pctLogo = nullptr;
    QFrame *Picture1 = nullptr;
    QList<QLabel *> lblPregreso;
    QComboBox *cboZoom = nullptr;
    QLabel *lblPagina = nullptr;
    QList<QToolButton *> m_botonesPagina;
    QToolButton *cmdImprimir = nullptr;
    QToolButton *cmdExportar = nullptr;
    QToolButton *cmdExportarHoja = nullptr;
};
