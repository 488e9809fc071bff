/*
 * Window listing stored sales documents. The filter fields go through FiltroDocumentos::Leer; a
 * filter that reads is queried with ConsultaDocumentosVenta into ModeloDocumentosVenta, and the
 * status label reports the count or the reading error. Typing restarts a single-shot timer, so the
 * lookup runs after a pause, while Enter or a change of kind runs it at once. The four buttons act
 * on the current row: show it in the report viewer, print it through the print dialog, write a
 * PDF, or open it in a new frmFacturacion. Report and database errors from these steps are caught
 * by mostrandoErrores and shown titled with the step's name.
 */
#include "sales/ui/frmDocumentosVenta.h"

#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Nombrado.h"
#include "printing/CRPrintGrid.h"
#include "printing/PreferenciasImpresion.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"
#include "printing/ui/ImpresoraInformes.h"
#include "printing/ui/MenuRejilla.h"
#include "printing/ui/clsView.h"
#include "sales/consulta/ConsultaDocumentosVenta.h"
#include "sales/consulta/ModeloDocumentosVenta.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impresion/InformeVenta.h"
#include "sales/ui/frmFacturacion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

// The zoom passed to the report viewer and the copies proposed when printing again.
constexpr int ZoomVisor = 100;      // percent
constexpr int CopiasReimpresion = 1;

// Gives titles such as "frmDocumentosVenta:buscar" for the error boxes.
QString titulo(const char *metodo)
{
    return QStringLiteral("frmDocumentosVenta:") + QLatin1String(metodo);
}

// Runs paso; a report or database error it meets is shown under the method's name.
template <typename Paso>
void mostrandoErrores(DialogService &dialogos, const char *metodo, Paso paso)
{
    // Only ReportError and DatabaseError are caught; any other exception goes on to the caller.
    try {
        paso();
    } catch (const ReportError &fallo) {
        dialogos.critical(fallo.message(), titulo(metodo));
    } catch (const DatabaseError &fallo) {
        dialogos.critical(fallo.message(), titulo(metodo));
    }
}

ClaveVenta claveVenta(const DocumentoListado &documento)
{
    const DocumentoElegido &c = documento.clave;
    // Rearranges the listed document's key into the key the sales reports take, with the code cast
    // to int.
    return {c.ejercicio, c.serie, int(c.codigo), c.tipoDoc};
}

} // namespace

frmDocumentosVenta::frmDocumentosVenta(Sesion &sesion, int tipoDoc, QWidget *parent)
    : QWidget(parent), m_sesion(sesion), m_modelo(new ModeloDocumentosVenta(this)), m_espera(new QTimer(this))
{
    setObjectName(QStringLiteral("frmDocumentosVenta"));
    setWindowTitle(QStringLiteral("Documentos de venta"));

    m_cboTipo = nombrado(new QComboBox, "cboTipo");
    m_cboTipo->addItem(QStringLiteral("Todos"), 0);
    for (const TipoDocumento &tipo : TiposDocumento::Todos())
        if (tipo.familia.existe())
            m_cboTipo->addItem(tipo.caption, tipo.tipoDoc);
    m_cboTipo->setCurrentIndex(std::max(0, m_cboTipo->findData(tipoDoc)));
    m_txtSerie = nombrado(new QLineEdit, "txtSerie");
    m_txtDesde = nombrado(new QLineEdit, "txtDesde");
    m_txtHasta = nombrado(new QLineEdit, "txtHasta");
    m_txtCliente = nombrado(new QLineEdit, "txtCliente");
    m_txtBuscar = nombrado(new QLineEdit, "txtBuscar");
    m_txtBuscar->setPlaceholderText(QStringLiteral("Nombre del cliente o número del documento"));
    for (QLineEdit *fecha : {m_txtDesde, m_txtHasta})
        fecha->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));

    auto *filtros = new QGridLayout;
    // Each label is the buddy of its field, so the label's & shortcut moves focus to the field.
    // The field sits in the next column and spans ancho columns.
    const auto fila = [filtros](int fila, int columna, const QString &texto, QWidget *campo, int ancho = 1) {
        auto *etiqueta = new QLabel(texto);
        etiqueta->setBuddy(campo);
        filtros->addWidget(etiqueta, fila, columna);
        filtros->addWidget(campo, fila, columna + 1, 1, ancho);
    };
    // The search first, where the window opens and the typing goes.
    fila(0, 0, QStringLiteral("&Buscar:"), m_txtBuscar, 9);
    fila(1, 0, QStringLiteral("T&ipo:"), m_cboTipo);
    fila(1, 2, QStringLiteral("&Serie:"), m_txtSerie);
    fila(1, 4, QStringLiteral("&Desde:"), m_txtDesde);
    fila(1, 6, QStringLiteral("&Hasta:"), m_txtHasta);
    fila(1, 8, QStringLiteral("C&liente:"), m_txtCliente);
    // The search spans columns 1 to 9, and column 9 takes the spare width.
    filtros->setColumnStretch(9, 1);

    m_lstDocumentos = nombrado(new QTableView, "lstDocumentos");
    m_lstDocumentos->setModel(m_modelo);
    m_lstDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstDocumentos->verticalHeader()->hide();
    m_lstDocumentos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_lstDocumentos->horizontalHeader()->setSectionResizeMode(ModeloDocumentosVenta::Nombre, QHeaderView::Stretch);
    // The filter catches Enter on the list; see eventFilter.
    m_lstDocumentos->installEventFilter(this);
    const clsEmpresa &empresa = *m_sesion.cEmpresa;
    CRPrintGrid ajustes;
    ajustes.Titulo = windowTitle();
    ajustes.Empresa_Codigo = empresa.Codigo();
    ajustes.Empresa_Nombre = empresa.Nombre();
    ajustes.Empresa_Ruta = empresa.Ruta();
    // The grid's menu gets the window title, the company's data and today's date.
    MenuRejilla::instalar(m_lstDocumentos, *m_sesion.dialogos, ajustes, m_sesion.reloj->today());

    m_lblEstado = nombrado(new QLabel, "lblEstado");
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_lblEstado, 1);
    // textos and acciones are paired by index. The loop runs over acciones, so a new button needs
    // an entry in both.
    const std::pair<const char *, QString> textos[] = {{"cmdVer", QStringLiteral("Ver")},
                                                       {"cmdImprimir", QStringLiteral("I&mprimir")},
                                                       {"cmdPdf", QStringLiteral("&PDF...")},
                                                       {"cmdAbrir", QStringLiteral("Ab&rir")}};
    const std::array<void (frmDocumentosVenta::*)(), 4> acciones{&frmDocumentosVenta::ver, &frmDocumentosVenta::imprimir,
                                                                 &frmDocumentosVenta::exportarPdf, &frmDocumentosVenta::abrir};
    for (std::size_t i = 0; i < acciones.size(); ++i) {
        auto *boton = nombrado(new QPushButton(textos[i].second), textos[i].first);
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, acciones[i]);
        botones->addWidget(boton);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(m_lstDocumentos, 1);
    layout->addLayout(botones);
    resize(900, 520);

    // Typing looks the list up once it pauses; a change of kind, or Enter, at once.
    m_espera->setSingleShot(true);
    m_espera->setInterval(EsperaBusqueda);
    connect(m_espera, &QTimer::timeout, this, &frmDocumentosVenta::buscar);
    for (QLineEdit *campo : {m_txtSerie, m_txtDesde, m_txtHasta, m_txtCliente, m_txtBuscar}) {
        // textEdited fires only on the clerk's typing, not on text set in code. Each key restarts
        // the timer, so the lookup runs EsperaBusqueda after the last key.
        connect(campo, &QLineEdit::textEdited, m_espera, qOverload<>(&QTimer::start));
        connect(campo, &QLineEdit::returnPressed, this, &frmDocumentosVenta::buscar);
    }
    // The combo's index was set above before this connect, so that setting searches nothing; the
    // first search is the explicit call below.
    connect(m_cboTipo, &QComboBox::currentIndexChanged, this, &frmDocumentosVenta::buscar);
    connect(m_lstDocumentos, &QTableView::doubleClicked, this, &frmDocumentosVenta::ver);
    m_txtBuscar->installEventFilter(this);
    // Fills the list as the window opens, with the kind it was opened for.
    buscar();
}

frmDocumentosVenta::~frmDocumentosVenta() = default;

bool frmDocumentosVenta::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Down from the search goes to the list; Enter on the list shows the document.
        if (watched == m_txtBuscar && tecla == Qt::Key_Down) {
            m_lstDocumentos->setFocus();
            // Returning true consumes the key, so the field or the list does not also handle it.
            return true;
        }
        if (watched == m_lstDocumentos && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            ver();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDocumentosVenta::buscar()
{
    // Stopping the timer keeps a pending timeout from running the same lookup again after Enter.
    m_espera->stop();
    QString error;
    const std::optional<FiltroDocumentos> filtro
        = FiltroDocumentos::Leer(m_cboTipo->currentData().toInt(), m_txtSerie->text(), m_txtCliente->text(), m_txtDesde->text(),
                                 m_txtHasta->text(), m_txtBuscar->text(), error);
    // A filter that cannot be read leaves the list as it was.
    if (!filtro) {
        // The error is shown in red, and the previous rows stay in place.
        estado(error, true);
        return;
    }
    mostrandoErrores(*m_sesion.dialogos, "buscar", [this, &filtro] {
        m_modelo->setDocumentos(ConsultaDocumentosVenta(m_sesion.Conexion, *m_sesion.cEmpresa).Definitivos(*filtro));
        const qsizetype cuantos = m_modelo->documentos().size();
        if (cuantos > 0)
            m_lstDocumentos->selectRow(0);
        // A count that reaches the filter's limit is taken as a cut list. With a limit of 200 and
        // 200 rows, the clerk is asked to narrow the search.
        if (cuantos >= filtro->limite)
            estado(QStringLiteral("Se muestran los %1 documentos más recientes: afine la búsqueda para ver otros.").arg(cuantos));
        else
            estado(cuantos == 1 ? QStringLiteral("1 documento.") : QStringLiteral("%1 documentos.").arg(cuantos));
    });
}

std::optional<DocumentoListado> frmDocumentosVenta::elegido()
{
    // The index is invalid when the list is empty or has no current row.
    const QModelIndex actual = m_lstDocumentos->currentIndex();
    if (!actual.isValid()) {
        m_sesion.dialogos->message(QStringLiteral("Elija un documento de la lista."), QStringLiteral("¡ Atención !"),
                                   DialogIcon::Information);
        return std::nullopt;
    }
    // The current row indexes the model's documents directly.
    return m_modelo->documentos().at(actual.row());
}

void frmDocumentosVenta::ver()
{
    const std::optional<DocumentoListado> documento = elegido();
    if (!documento)
        return;
    mostrandoErrores(*m_sesion.dialogos, "ver", [this, &documento] {
        clsView visor(*m_sesion.dialogos, m_sesion.reloj->today(), this);
        visor.Report = InformeVenta::Preparar(m_sesion.Conexion, *m_sesion.cEmpresa, claveVenta(*documento));
        visor.Cargar(false, ZoomVisor);
    });
}

void frmDocumentosVenta::imprimir()
{
    const std::optional<DocumentoListado> documento = elegido();
    if (!documento)
        return;
    const ClaveVenta clave = claveVenta(*documento);
    mostrandoErrores(*m_sesion.dialogos, "imprimir", [this, &clave] {
        const ReportDocument paginas = InformeVenta::Paginas(m_sesion.Conexion, *m_sesion.cEmpresa, clave, m_sesion.reloj->today());
        // Proposed on the printer the user prints this kind of document on; a failure is said by the printer.
        SettingsStore ajustes(AppPaths::userSettingsPath());
        // The proposal is the printer this user keeps for this kind of document, with one copy;
        // the dialog can still change it.
        const PrintJob propuesta{.printer = PreferenciasImpresion(ajustes, m_sesion.usuario->Codigo()).Leer(clave.tipoDoc).impresora,
                                 .copies = CopiasReimpresion};
        // The status is only updated when the print call reports success.
        if (ImpresoraInformes::imprimirConDialogo(paginas, propuesta, InformeVenta::Titulo(clave), *m_sesion.dialogos))
            estado(QStringLiteral("%1 enviado a la impresora.").arg(InformeVenta::Titulo(clave)));
    });
}

void frmDocumentosVenta::exportarPdf()
{
    const std::optional<DocumentoListado> documento = elegido();
    if (!documento)
        return;
    const ClaveVenta clave = claveVenta(*documento);
    const QString nombre = InformeVenta::Titulo(clave);
    // A '/' in the title would read as a folder separator in the file name, so each one becomes
    // '-'.
    const QString fichero = m_sesion.dialogos->saveFileName(QStringLiteral("Guardar como PDF"),
                                                            QString(nombre).replace(u'/', u'-') + QStringLiteral(".pdf"),
                                                            QStringLiteral("Documentos PDF (*.pdf)"));
    // An empty name ends the step without writing anything.
    if (fichero.isEmpty())
        return;
    // The pages are built only after a file is chosen, so a cancel costs no query.
    mostrandoErrores(*m_sesion.dialogos, "exportarPdf", [&] {
        const ReportDocument paginas = InformeVenta::Paginas(m_sesion.Conexion, *m_sesion.cEmpresa, clave, m_sesion.reloj->today());
        ReportPainter::writePdf(paginas, fichero, nombre);
        estado(QStringLiteral("%1 escrito en %2.").arg(nombre, fichero));
    });
}

void frmDocumentosVenta::abrir()
{
    const std::optional<DocumentoListado> documento = elegido();
    if (!documento)
        return;
    // The new window is created without a parent; mostrarJunto decides who holds it.
    auto *ventas = new frmFacturacion(m_sesion, documento->clave.tipoDoc);
    mostrarJunto(ventas);
    // The document is loaded after the window is shown.
    ventas->Recuperar_Documento(documento->clave);
}

void frmDocumentosVenta::mostrarJunto(QWidget *ventana)
{
    // When a receiver is connected to MostrarVentana, the window is handed to it. Otherwise it
    // becomes a separate window owned by this one and is deleted when it is closed.
    if (isSignalConnected(QMetaMethod::fromSignal(&frmDocumentosVenta::MostrarVentana))) {
        emit MostrarVentana(ventana);
        return;
    }
    ventana->setParent(this, Qt::Window);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
}

void frmDocumentosVenta::estado(const QString &texto, bool error)
{
    m_lblEstado->setText(texto);
    // Errors show in red, and an empty style sheet brings back the default colour for the next
    // message.
    m_lblEstado->setStyleSheet(error ? QStringLiteral("color: #b00020;") : QString());
}
