/*
 * The report viewer dialog. One constructor shows an already rendered document at once. The other
 * copies model data, renders the template on a worker thread while a loading panel animates, then
 * shows the pages or the error once the thread finishes. Each page is painted into a pixmap at the
 * current zoom. The toolbar moves between pages and changes the zoom. It also prints through the
 * print dialog, exports to PDF, and exports the grid sheet when setHoja has given one.
 */
#include "printing/ui/frmView.h"

#include "platform/services/DialogService.h"
#include "printing/ModelDataSource.h"
#include "printing/RowDataSource.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "printing/ui/ImpresoraInformes.h"
#include "printing/ui/SalidaListado.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also the color of the logo's square and text.
const QColor colorPaso(0x00, 0x00, 0x80);   // the lit square of the loading panel
constexpr int pasos = 5;
constexpr int twipsPorPulgada = 1440;

// Draws the logo at run time as a 124×32 pixmap: a rounded square holding a letter, with the
// program's name beside it.
QPixmap logoPrograma()
{
    QPixmap logo(124, 32);
    logo.fill(Qt::transparent);
    QPainter pintor(&logo);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(colorPaso);
    pintor.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    QFont fuente(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    pintor.setFont(fuente);
    pintor.setPen(Qt::white);
    pintor.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("Z"));
    pintor.setPen(colorPaso);
    fuente.setPointSize(11);
    pintor.setFont(fuente);
    pintor.drawText(QRectF(38, 0, 86, 32), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zelvorin"));
    return logo;
}

// A model may only be read on its own thread: the rows it feeds a report, or any subreport, are
// copied before the render moves to the worker.
void copiarModelos(ReportTemplate &informe)
{
    // Only a ModelDataSource is replaced, by a RowDataSource holding every row read on this
    // thread. Any other data source is left as it is.
    if (const auto *modelo = dynamic_cast<const ModelDataSource *>(informe.data().get())) {
        auto copia = std::make_shared<RowDataSource>(modelo->fields());
        for (int fila = 0; fila < modelo->rowCount(); ++fila) {
            QVariantList valores;
            for (const QString &campo : modelo->fields())
                valores << modelo->value(fila, campo);
            copia->addRow(valores);
        }
        informe.setData(copia);
    }
    // The loops stop at the first null section or object, and each subreport with a template is
    // copied recursively.
    for (int i = 0; ReportSection *seccion = informe.section(i); ++i)
        for (int j = 0; ReportObject *objeto = seccion->object(j); ++j)
            if (objeto->kind == ReportObjectKind::Subreport && objeto->subreport)
                copiarModelos(*objeto->subreport);
}

void pintarCuadro(QLabel *cuadro, const QColor &color)
{
    cuadro->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(color.name()));
}

}

// What the render thread hands back; read only once the thread has finished.
struct frmView::Resultado
{
    ReportTemplate informe;
    QDate fecha;
    ReportDocument documento;
    QString error;
};

frmView::frmView(ReportDocument documento, const QString &titulo, DialogService &dialogos, QWidget *parent)
    : QDialog(parent), m_dialogos(dialogos), m_titulo(titulo)
{
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("Zelvorin - Visor de Reportes"));
    construir();
    mostrarDocumento(std::move(documento));
}

frmView::frmView(ReportTemplate informe, DialogService &dialogos, QDate fechaImpresion, QWidget *parent)
    : QDialog(parent), m_dialogos(dialogos), m_titulo(informe.name())
{
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("Zelvorin - Visor de Reportes"));
    construir();
    // This must run on the GUI thread, before the template is moved into the result that the
    // worker reads.
    copiarModelos(informe);

    // The result is shared between the window and the worker's lambda, so it lives until both are
    // done with it.
    m_resultado = std::make_shared<Resultado>(Resultado{std::move(informe), fechaImpresion, {}, {}});
    m_hilo = QThread::create([resultado = m_resultado] {
        try {
            resultado->documento = ReportRenderer(resultado->fecha).render(resultado->informe);
        } catch (const ReportError &error) {
            resultado->error = error.message();
        } catch (const std::exception &error) {
            resultado->error = QString::fromUtf8(error.what());
        }
    });
    // finished reaches renderizado through this window's thread, so the result is read only after
    // the worker is done.
    connect(m_hilo, &QThread::finished, this, &frmView::renderizado);
    setCursor(Qt::BusyCursor);
    // The first tick comes after 500 ms, so the loading panel appears only for a render that takes
    // longer than that.
    Timer1->start(500);
    m_hilo->start();
}

frmView::~frmView()
{
    // A render cannot be interrupted; the window waits for it rather than leave it writing to
    // a result nobody reads.
    if (m_hilo) {
        // Waits for a render still running. The thread has no parent, so it is deleted here.
        m_hilo->wait();
        delete m_hilo;
    }
}

void frmView::construir()
{
    auto *barra = new QHBoxLayout;
    auto boton = [&](const QString &nombre, const QString &texto, const QString &ayuda) {
        auto *b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setEnabled(false);
        barra->addWidget(b);
        return b;
    };
    // The buttons start disabled and are enabled by mostrarDocumento. Their order in
    // m_botonesPagina, indices 0 to 3, is the order the connections below rely on.
    m_botonesPagina = {boton(QStringLiteral("cmdPrimera"), QStringLiteral("|<"), QStringLiteral("Primera página")),
                       boton(QStringLiteral("cmdAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"))};
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setAlignment(Qt::AlignCenter);
    // Wide enough for "9999 / 9999", so the label does not resize as the page number changes.
    lblPagina->setMinimumWidth(lblPagina->fontMetrics().horizontalAdvance(QStringLiteral("9999 / 9999")));
    barra->addWidget(lblPagina);
    m_botonesPagina << boton(QStringLiteral("cmdSiguiente"), QStringLiteral(">"), QStringLiteral("Página siguiente"))
                    << boton(QStringLiteral("cmdUltima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    connect(m_botonesPagina[0], &QToolButton::clicked, this, [this] { irAPagina(0); });
    // Stepping past either end is clamped by irAPagina.
    connect(m_botonesPagina[1], &QToolButton::clicked, this, [this] { irAPagina(m_pagina - 1); });
    connect(m_botonesPagina[2], &QToolButton::clicked, this, [this] { irAPagina(m_pagina + 1); });
    connect(m_botonesPagina[3], &QToolButton::clicked, this, [this] { irAPagina(m_documento.pageCount() - 1); });
    m_botonesPagina[0]->setShortcut(Qt::CTRL | Qt::Key_Home);
    m_botonesPagina[1]->setShortcut(Qt::Key_PageUp);
    m_botonesPagina[2]->setShortcut(Qt::Key_PageDown);
    m_botonesPagina[3]->setShortcut(Qt::CTRL | Qt::Key_End);

    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (int porcentaje : {50, 75, 100, 120, 150, 200})
        cboZoom->addItem(QStringLiteral("%1 %").arg(porcentaje), porcentaje);
    cboZoom->setCurrentIndex(cboZoom->findData(m_zoom));
    connect(cboZoom, &QComboBox::activated, this, [this](int indice) { setZoom(cboZoom->itemData(indice).toInt()); });
    barra->addWidget(cboZoom);

    cmdImprimir = boton(QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir el informe"));
    cmdExportar = boton(QStringLiteral("cmdExportar"), QStringLiteral("Exportar PDF"), QStringLiteral("Guardar el informe como PDF"));
    connect(cmdImprimir, &QToolButton::clicked, this, &frmView::imprimir);
    connect(cmdExportar, &QToolButton::clicked, this, &frmView::exportarPdf);
    cmdExportarHoja = boton(QStringLiteral("cmdExportarHoja"), QStringLiteral("Exportar hoja"),
                            QStringLiteral("Guardar los datos como libro de Excel o CSV"));
    // Exportar hoja is ready to use but stays hidden until setHoja supplies rows.
    cmdExportarHoja->setEnabled(true);
    cmdExportarHoja->hide();
    connect(cmdExportarHoja, &QToolButton::clicked, this, &frmView::exportarHoja);
    QToolButton *cerrar = boton(QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar el visor"));
    // Cerrar works even while a report is loading; the destructor then waits for the render to
    // finish.
    cerrar->setEnabled(true);
    connect(cerrar, &QToolButton::clicked, this, &QDialog::close);

    barra->addStretch();
    pctLogo = new QLabel(this);
    pctLogo->setObjectName(QStringLiteral("pctLogo"));
    pctLogo->setPixmap(logoPrograma());
    barra->addWidget(pctLogo);

    crvRep = new QScrollArea(this);
    crvRep->setObjectName(QStringLiteral("crvRep"));
    crvRep->setAlignment(Qt::AlignHCenter);
    crvRep->setBackgroundRole(QPalette::Dark);
    m_imagenPagina = new QLabel;
    m_imagenPagina->setObjectName(QStringLiteral("imagenPagina"));
    crvRep->setWidget(m_imagenPagina);

    auto *columna = new QVBoxLayout(this);
    columna->addLayout(barra);
    columna->addWidget(crvRep, 1);

    // The loading panel is a hidden child of the dialog. tic centers it over the window and raises
    // it above the view.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    auto *panel = new QVBoxLayout(Picture1);
    panel->addWidget(new QLabel(QStringLiteral("Cargando informe...Espere por favor..."), Picture1));
    auto *cuadros = new QHBoxLayout;
    for (int i = 0; i < pasos; ++i) {
        auto *cuadro = new QLabel(Picture1);
        cuadro->setObjectName(QStringLiteral("lblPregreso"));
        cuadro->setProperty("index", i);
        cuadro->setFixedSize(12, 12);
        pintarCuadro(cuadro, Qt::white);
        cuadros->addWidget(cuadro);
        lblPregreso << cuadro;
    }
    panel->addLayout(cuadros);
    Picture1->adjustSize();
    Picture1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmView::tic);

    resize(900, 700);
}

bool frmView::cargando() const
{
    // Only the asynchronous constructor creates m_resultado, and renderizado releases it.
    return bool(m_resultado);   // handed over, and released, once the render has finished
}

void frmView::tic()
{
    // A tick that arrives after the render has finished does nothing.
    if (!cargando())
        return;
    // The first tick shows the panel and speeds the timer up to 200 ms. Later ticks clear the
    // previously lit square.
    if (Picture1->isHidden()) {
        centrarPanel();
        Picture1->show();
        Picture1->raise();
        Timer1->setInterval(200);
    } else if (m_posicion >= 0) {
        pintarCuadro(lblPregreso[m_posicion], Qt::white);
    }
    // The lit square cycles through 0 to 4: after square 4 comes 4 + 1 = 5, and 5 % 5 = 0.
    m_posicion = (m_posicion + 1) % pasos;
    pintarCuadro(lblPregreso[m_posicion], colorPaso);
}

void frmView::renderizado()
{
    Timer1->stop();
    Picture1->hide();
    unsetCursor();
    // The render either fills the error or the document, and only one of them is shown.
    if (!m_resultado->error.isEmpty())
        m_dialogos.critical(m_resultado->error, QStringLiteral("frmView:Cargar"));
    else
        mostrarDocumento(std::move(m_resultado->documento));
    // Releasing the result makes cargando false, and informeCargado then tells listeners the load
    // is over.
    m_resultado.reset();
    emit informeCargado();
}

void frmView::mostrarDocumento(ReportDocument documento)
{
    m_documento = std::move(documento);
    // A new document always opens on its first page.
    m_pagina = 0;
    for (QToolButton *b : m_botonesPagina)
        b->setEnabled(true);
    cmdImprimir->setEnabled(true);
    cmdExportar->setEnabled(true);
    mostrarPagina();
}

void frmView::setZoom(int porcentaje)
{
    // The zoom is clamped to 10–400 %. A value not in the list, such as 130, is added to it as
    // "130 %" and selected.
    m_zoom = qBound(10, porcentaje, 400);
    int indice = cboZoom->findData(m_zoom);
    if (indice < 0) {
        cboZoom->addItem(QStringLiteral("%1 %").arg(m_zoom), m_zoom);
        indice = cboZoom->count() - 1;
    }
    cboZoom->setCurrentIndex(indice);
    mostrarPagina();
}

void frmView::irAPagina(int pagina)
{
    // Without pages there is nothing to move to. Otherwise the page is clamped to the valid range.
    if (m_documento.pageCount() == 0)
        return;
    m_pagina = qBound(0, pagina, m_documento.pageCount() - 1);
    mostrarPagina();
}

void frmView::mostrarPagina()
{
    const int total = m_documento.pageCount();
    lblPagina->setText(total == 0 ? QString() : QStringLiteral("%1 / %2").arg(m_pagina + 1).arg(total));
    if (total == 0)
        return;
    const ReportPage &pagina = m_documento.pages[m_pagina];
    // Pixels per twip at this zoom. At 100 % and 96 dpi, the scale is 96 / 1440 = 1/15, so a page
    // 15000 twips wide is 1000 pixels wide; at 120 % it is 1200.
    const qreal escala = m_zoom / 100.0 * logicalDpiX() / twipsPorPulgada;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and tagged with the ratio, so it is painted in logical
    // units and stays sharp on high-dpi screens.
    QPixmap imagen((QSizeF(pagina.size) * escala * ratio).toSize());
    imagen.setDevicePixelRatio(ratio);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.scale(escala, escala);
    ReportPainter::paintPage(pagina, pintor);
    pintor.end();
    m_imagenPagina->setPixmap(imagen);
    m_imagenPagina->adjustSize();
}

void frmView::imprimir()
{
    // The whole document is passed. The dialog proposes the printer and copies given through
    // setImpresora and setCopias, and its page range is applied by imprimirConDialogo.
    ImpresoraInformes::imprimirConDialogo(m_documento, {.printer = m_impresora, .copies = m_copias}, m_titulo, m_dialogos);
}

void frmView::exportarPdf()
{
    // The suggested file name is the report's title plus ".pdf". An empty answer means the user
    // cancelled.
    const QString fichero = m_dialogos.saveFileName(QStringLiteral("Exportar a PDF"), m_titulo + QStringLiteral(".pdf"),
                                                    QStringLiteral("Documentos PDF (*.pdf)"));
    if (fichero.isEmpty())
        return;
    try {
        ReportPainter::writePdf(m_documento, fichero, m_titulo);
    } catch (const ReportError &error) {
        m_dialogos.critical(error.message(), QStringLiteral("frmView:exportarPdf"));
    }
}

void frmView::setHoja(ListadoRejilla hoja)
{
    m_hoja = std::move(hoja);
    cmdExportarHoja->show();
}

void frmView::exportarHoja()
{
    if (m_hoja)
        SalidaListado::exportar(*m_hoja, m_titulo, m_dialogos);
}

void frmView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the loading panel centered when the window is resized.
    centrarPanel();
}

void frmView::centrarPanel()
{
    Picture1->move((width() - Picture1->width()) / 2, (height() - Picture1->height()) / 2);
}
