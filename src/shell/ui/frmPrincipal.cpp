/*
 * Runs the main window: it loads the command layout, builds the command bar, its widgets and the
 * Principal object that holds the company state, and sends every triggered command to the
 * dispatcher, refreshing check marks afterwards. Windows opened by commands go into the MDI area,
 * or run modally when they are dialogs and their row asks for it; shared instances are remembered
 * by name. A window that hides inside its frame takes the frame with it. Closing asks for
 * confirmation once, saves the geometry and calls the closing callback.
 */
#include "shell/ui/frmPrincipal.h"

#include "catalogue/ui/frmMantenimiento.h"
#include "shell/Comandos.h"
#include "startup/CambioClave.h"
#include "shell/ui/MensajeEspera.h"
#include "startup/Autenticacion.h"
#include "components/context/clsUsuario.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "platform/types/NumericText.h"
#include "platform/ui/CommandBarWidgets.h"
#include "startup/ui/frmInicio.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

const QString atencion = QStringLiteral("¡ Atención !");
const QString atencionJunto = QStringLiteral("¡Atención!");
const QString claveGeometria = QStringLiteral("Ventana/Geometria");

CommandLayout sinComandos()
{
    // An empty version-1 bar, used before the real layout is loaded and whenever it fails to load.
    return *CommandLayout::fromXml(QByteArrayLiteral("<barra version=\"1\"/>"));
}

// The layout never fails the window: without it the program still opens, with no commands.
CommandLayout cargarLayout(const QString &carpetaPrograma, QString &error)
{
    // On failure error receives the reason, which Cargar reports.
    auto layout = CommandLayout::load(carpetaPrograma + QStringLiteral("/Menus/Zelvorin_Principal.xml"), &error);
    return layout ? *layout : sinComandos();
}

} // namespace

frmPrincipal::frmPrincipal(Sesion &sesion, Entorno entorno, DialogoCambioClave &cambioClave, std::function<void()> alCerrar,
                           QWidget *parent)
    : QMainWindow(parent), m_entorno(std::move(entorno)), m_cambioClave(cambioClave),
      m_alCerrar(std::move(alCerrar)), m_ajustesUsuario(m_entorno.ajustesUsuario), m_layout(sinComandos()), m_despachador(*this),
      m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Zelvorin v") + sesion.version);
    setMinimumSize(1024, 768);
    restaurarGeometria();
    m_mdi->setObjectName(QStringLiteral("mdiPrincipal"));
    setCentralWidget(m_mdi);

    // Timers are not controls for permissions: they run for every user.
    m_tmrComprobar_Pendientes = new QTimer(this);
    m_tmrComprobar_Pendientes->setObjectName(QStringLiteral("tmrComprobar_Pendientes"));
    // One check per minute (60000 ms); the icon timer ticks each second.
    m_tmrComprobar_Pendientes->setInterval(60000);
    m_tmrIcono_Pendientes = new QTimer(this);
    m_tmrIcono_Pendientes->setObjectName(QStringLiteral("tmrIcono_Pendientes"));
    m_tmrIcono_Pendientes->setInterval(1000);
    connect(m_tmrComprobar_Pendientes, &QTimer::timeout, this, &frmPrincipal::comprobarTemporizador);
    crearBarraEstado();

    // The layout starts empty and is replaced here before the bar is built, because the bar, the
    // widgets and Principal are all built from it, and the bar must exist before Principal
    // receives it.
    m_layout = cargarLayout(m_entorno.carpetaPrograma, m_errorLayout);
    m_barra = std::make_unique<CommandBar>(m_layout);
    m_principal = std::make_unique<Principal>(sesion, *m_barra, m_entorno.carpetaPrograma, m_ajustesUsuario);
    m_widgets = std::make_unique<CommandBarWidgets>(m_layout, *m_barra, this);
    connect(m_widgets.get(), &CommandBarWidgets::triggered, this, &frmPrincipal::ejecutarComando);
    crearMenuVentana();
}

frmPrincipal::~frmPrincipal() = default;

void frmPrincipal::crearBarraEstado()
{
    statusBar()->setObjectName(QStringLiteral("stbPrincipal"));
    m_panelMensajes = new QLabel(this);
    m_panelMensajes->setObjectName(QStringLiteral("panelMensajes"));
    // Stretch 1 lets the message panel take the width left by the three permanent indicators.
    statusBar()->addWidget(m_panelMensajes, 1);
    for (const char *texto : {"NÚM", "MAYÚS", "INS"})
        statusBar()->addPermanentWidget(new QLabel(QString::fromUtf8(texto), this));
}

void frmPrincipal::crearMenuVentana()
{
    QMenu *ventana = m_widgets->menu(QStringLiteral("Ve&ntana"));
    // The layout may already define this menu; only when it does not is a new one added to the
    // menu bar.
    if (!ventana)
        ventana = menuBar()->addMenu(QStringLiteral("Ve&ntana"));
    const auto rellenar = [this, ventana] {
        ventana->clear();
        ventana->addAction(QStringLiteral("&Cascada"), m_mdi, &QMdiArea::cascadeSubWindows);
        ventana->addAction(QStringLiteral("&Mosaico"), m_mdi, &QMdiArea::tileSubWindows);
        ventana->addAction(QStringLiteral("Cerrar &todas"), m_mdi, &QMdiArea::closeAllSubWindows);
        const auto abiertas = m_mdi->subWindowList();
        if (!abiertas.isEmpty())
            ventana->addSeparator();
        for (QMdiSubWindow *sub : abiertas)
            ventana->addAction(sub->windowTitle(), this, [this, sub] { m_mdi->setActiveSubWindow(sub); });
    };
    // Rebuilt on each opening so the list names the subwindows open at that moment, each entry
    // activating its own.
    connect(ventana, &QMenu::aboutToShow, this, rellenar);
}

void frmPrincipal::Cargar()
{
    MensajeEspera(true, QStringLiteral("Cargando configuración de sistema, espere..."));
    try {
        // The layout error is held since the constructor and shown here, during loading.
        if (!m_errorLayout.isEmpty())
            dialogos().critical(m_errorLayout, QStringLiteral("frmPrincipal:MDIForm_Load"));
        // The pending-items timer starts only when a company has loaded.
        if (Cargar_Empresa()) {
            m_principal->insertarConceptosContables();
            m_tmrIcono_Pendientes->stop();
            m_tmrComprobar_Pendientes->start();
            if (m_principal->hayAvisoCierreMes())
                dialogos().message(QStringLiteral("Existen operaciones después del cierre. Revise el Cierre de Mes."), atencion,
                                   DialogIcon::Information);
        }
    } catch (const DatabaseError &error) {
        // A database failure during loading is reported, and the wait window is still hidden
        // below.
        dialogos().critical(error.message(), QStringLiteral("frmPrincipal:MDIForm_Load"));
    }
    MensajeEspera(false);
}

bool frmPrincipal::Cargar_Empresa()
{
    // Catalogue windows of the previous company are closed before the new one is loaded.
    LiberarObjetos();
    const bool cargada = m_principal->Cargar_Empresa();
    MensajeBarraEstado({});
    if (cargada)
        setWindowTitle(m_principal->titulo());
    else
        dialogos().critical(m_principal->ultimoError(), QStringLiteral("frmPrincipal:Cargar_Empresa"));
    // Runs on failure too, so check marks follow whatever state Principal kept.
    actualizarBarra();
    return cargada;
}

void frmPrincipal::actualizarBarra()
{
    // Only commands the dispatcher lists as carrying a mark are touched; each takes its current
    // mark.
    for (int id : Despachador::comandosConMarca())
        m_barra->setChecked(id, m_despachador.marcado(id));
    m_widgets->sync();
}

void frmPrincipal::ejecutarComando(int id)
{
    m_despachador.ejecutar(id);
    // After a command that got the window to close, as Salir can, the bar is not refreshed.
    if (!m_saliendo)
        actualizarBarra();
}

void frmPrincipal::marcasCambiadas()
{
    actualizarBarra();
}

void frmPrincipal::MensajeBarraEstado(const QString &texto)
{
    // An empty text restores the click hint; any other text gets one trailing space.
    m_panelMensajes->setText(texto.isEmpty() ? QStringLiteral(" Haga click para ver pendientes") : texto + QLatin1Char(' '));
}

QWidget *frmPrincipal::GetForm(const QString &nombre) const
{
    // The first subwindow whose inner window has that object name; null when none does, which lets
    // callers open a new one.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == nombre)
            return sub->widget();
    return nullptr;
}

void frmPrincipal::restaurarGeometria()
{
    // Maximised the first time; afterwards as the user left it.
    if (!restoreGeometry(m_ajustesUsuario.value(claveGeometria).toByteArray()))
        setWindowState(Qt::WindowMaximized);
}

QWidget *frmPrincipal::mostrarEnArea(QWidget *ventana)
{
    // The window's own size is read before it is put in a frame.
    const QSize tamano = ventana->size();
    QMdiSubWindow *sub = m_mdi->addSubWindow(ventana);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window tells the status bar what it did, such as the number of the document it stored.
    if (ventana->metaObject()->indexOfSignal("MsgSB(QString)") >= 0)
        connect(ventana, SIGNAL(MsgSB(QString)), this, SLOT(MensajeBarraEstado(QString)));
    // A window that opens others, such as the document list opening a sales window, hands them here.
    if (ventana->metaObject()->indexOfSignal("MostrarVentana(QWidget*)") >= 0)
        connect(ventana, SIGNAL(MostrarVentana(QWidget*)), this, SLOT(mostrarEnArea(QWidget*)));
    // Never larger than the area, and placed where the area puts it, then moved back inside it.
    const QRect visible = m_mdi->viewport()->rect();
    // Example: own size 800x600, a smaller size hint and a 1000x500 viewport give a frame of
    // 800x500.
    sub->resize(sub->sizeHint().expandedTo(tamano).boundedTo(visible.size()));
    ventana->show();
    sub->show();
    // The max with 0 keeps clamp's lower bound at or below its upper one when the frame fills the
    // viewport; with width 1000, frame 800 and x 300, x becomes 200.
    const QPoint esquina(std::clamp(sub->x(), 0, std::max(0, visible.width() - sub->width())),
                         std::clamp(sub->y(), 0, std::max(0, visible.height() - sub->height())));
    sub->move(esquina);
    // Lets eventFilter see the window hide, which removes its frame.
    ventana->installEventFilter(this);
    m_mdi->setActiveSubWindow(sub);
    return ventana;
}

bool frmPrincipal::eventFilter(QObject *vigilado, QEvent *evento)
{
    // Only Hide events of a window sitting directly in an MDI frame are handled; the event still
    // goes on to the base filter.
    if (evento->type() == QEvent::Hide)
        if (auto *ventana = qobject_cast<QWidget *>(vigilado))
            if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
                cerrarMarcoCon(sub, ventana);
    return QMainWindow::eventFilter(vigilado, evento);
}

void frmPrincipal::cerrarMarcoCon(QMdiSubWindow *sub, QWidget *ventana)
{
    // Looked at once the hide is over: a frame that is minimised, shaded or closed hides its
    // window too, and then stays as it is.
    QTimer::singleShot(0, sub, [sub, ventana = QPointer<QWidget>(ventana)] {
        // The frame is deleted only while it is still shown normally and its window is gone or
        // hidden; the timer's context is the frame, so nothing runs once it is destroyed.
        if (!sub->isHidden() && !sub->isMinimized() && !sub->isShaded() && (!ventana || ventana->isHidden()))
            delete sub;
    });
}

void frmPrincipal::LiberarObjetos()
{
    // Catalogue windows belong to the company they were opened for.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (qobject_cast<frmMantenimiento *>(sub->widget()))
            sub->close();
}

bool frmPrincipal::enfocar(QWidget *ventana)
{
    // A missing window reports false, so the caller builds a new one.
    if (!ventana)
        return false;
    // The parent of a window in the area is its frame.
    m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(ventana->parentWidget()));
    ventana->setFocus();
    return true;
}

QString frmPrincipal::nombreVentana(int id, const EntradaComando &entrada)
{
    // Rows without a window name are keyed frmModulo<id>, the object name outside-module windows
    // give themselves.
    return entrada.ventana.isEmpty() ? QStringLiteral("frmModulo%1").arg(id) : entrada.ventana;
}

bool frmPrincipal::enfocarCompartida(int id, const EntradaComando &entrada)
{
    // The shared instance of a window is the program's one, whichever command opened it;
    // "one at a time" reuses any open one.
    if (entrada.instancia == EntradaComando::Instancia::Compartida)
        return enfocar(m_compartidas.value(nombreVentana(id, entrada)));
    // Looks for any open window whose object name is the row's window name.
    if (entrada.instancia == EntradaComando::Instancia::UnaALaVez)
        return enfocar(GetForm(entrada.ventana));
    return false;
}

QWidget *frmPrincipal::mostrar(int id, const EntradaComando &entrada, QWidget *ventana)
{
    auto *dialogo = qobject_cast<QDialog *>(ventana);
    if (entrada.modal && dialogo) {
        // Off while exec runs so that closing does not destroy the dialog under exec; it is
        // deleted here once exec returns, and nullptr tells the caller nothing stays open.
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->exec();
        delete dialogo;
        return nullptr;
    }
    // Any other window, including a modal row whose window is not a QDialog, goes into the area.
    mostrarEnArea(ventana);
    // Remembered once shown, so the next command with the same key only brings it to the front.
    if (entrada.instancia == EntradaComando::Instancia::Compartida)
        m_compartidas[nombreVentana(id, entrada)] = ventana;
    return ventana;
}

void frmPrincipal::abrirVentana(int id, const EntradaComando &entrada)
{
    // An already open shared or one-at-a-time window is focused instead of building another.
    if (enfocarCompartida(id, entrada))
        return;
    const CrearVentana crear = m_entorno.ventanas.value(id);
    // No builder for the id: the user is told the command is not available.
    if (!crear) {
        noDisponible(id);
        return;
    }
    QWidget *ventana = mostrar(id, entrada, crear(sesion(), entrada));
    if (ventana && id == Comando::EntradasAlmacen)
        ventana->parentWidget()->showMaximized();
}

void frmPrincipal::abrirModulo(int id, const EntradaComando &entrada, int)
{
    // Outside modules take the same path; the third argument is not used.
    abrirVentana(id, entrada);
}

void frmPrincipal::noDisponible(int id)
{
    // The bar's caption cleaned like a window title, so "&Tarifas..." is named as «Tarifas».
    const QString comando = m_barra->caption(id).remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
    dialogos().message(QStringLiteral("«%1» todavía no está disponible en esta versión.").arg(comando), QStringLiteral("Zelvorin"),
                       DialogIcon::Information);
}

void frmPrincipal::ejecutarProcedimiento(int id)
{
    switch (id) {
    case Comando::CambiarUsuario: return CambiarUsuario();
    case Comando::CambiarEmpresa: return CambioEmpresa();
    case Comando::AlmacenPredeterminado: return AlmacenPredeterminado();
    case Comando::RecargarParametrosEmpresa: empresa().Recargar(); return;
    case Comando::ConfigurarImpresora: dialogos().printerSetup(); return;
    case Comando::Salir: close(); return;
    // Started detached from a folder relative to the program's own, with no arguments.
    case Comando::SoporteTecnico: lanzar(m_entorno.carpetaPrograma + QStringLiteral("/../Comun/Soporte/SoporteOrvik.exe"), {}); return;
    case Comando::ComprobarSeguimientos:
        dialogos().message(QStringLiteral("No hay seguimientos pendientes."), atencionJunto, DialogIcon::Information);
        return;
    default:
        noDisponible(id);
        return;
    }
}

bool frmPrincipal::lanzar(const QString &programa, const QStringList &argumentos)
{
    // Started on its own, with an argument list: no shell ever reads the command line.
    return QProcess::startDetached(programa, argumentos, QFileInfo(programa).absolutePath());
}

void frmPrincipal::CambiarUsuario()
{
    frmInicio inicio(sesion().Conexion, dialogos(), sesion().version, m_entorno.carpetaPrograma, this);
    // Only login and password are asked; the user is checked against the current company.
    inicio.setMostrar_Empresas(false);
    inicio.Cargar();
    inicio.exec();
    if (!inicio.Result())
        return;
    Autenticacion seguridad(sesion().Conexion, *sesion().reloj, dialogos());
    int codigo = 0;
    // Both the credentials and Principal's switch must succeed, otherwise the window keeps its
    // user and title.
    if (!seguridad.AutenticarUsuario(codigo, inicio.Login(), inicio.Password(), 0, empresa(), m_cambioClave)
        || !m_principal->CambiarUsuario(codigo)) {
        dialogos().message(QStringLiteral("No se ha efectuado el cambio de usuario."), atencionJunto, DialogIcon::Information);
        return;
    }
    setWindowTitle(m_principal->titulo());
}

void frmPrincipal::CambioEmpresa()
{
    frmInicio inicio(sesion().Conexion, dialogos(), sesion().version, m_entorno.carpetaPrograma, this);
    inicio.setMostrar_Empresas(true);
    // The login's own check, with its lock-out and audit, on a context of its own: the window's
    // company changes only once the user has been let in.
    Autenticacion seguridad(sesion().Conexion, *sesion().reloj, dialogos());
    clsEmpresa empresaLogin(sesion().Conexion, *sesion().reloj);
    int elegida = 0;
    // Up to three tries: cancelling returns at once, while a failed check or a different user uses
    // up a try. Example: a wrong password, then the session's user with company 5, ends on the
    // second try with 5 chosen.
    for (int intento = 0; intento < 3 && elegida == 0; ++intento) {
        inicio.Cargar();
        inicio.exec();
        if (!inicio.Result())
            return;
        int codigo = 0;
        if (!seguridad.AutenticarUsuario(codigo, inicio.Login(), inicio.Password(), inicio.Empresa(), empresaLogin, m_cambioClave))
            continue;
        if (codigo == sesion().usuario->Codigo())
            elegida = inicio.Empresa();
        else
            dialogos().message(QStringLiteral("Solo el usuario de la sesión puede cambiar de empresa."), atencionJunto, DialogIcon::Information);
    }
    if (elegida == 0) {
        dialogos().message(QStringLiteral("No se ha efectuado el cambio de empresa."), atencionJunto, DialogIcon::Information);
        return;
    }
    // The new code is set before Cargar_Empresa, which closes the old company's catalogue windows
    // and loads the company.
    setCodigoEmpresa(elegida);
    Cargar_Empresa();
}

void frmPrincipal::AlmacenPredeterminado()
{
    const auto texto =
        dialogos().input(QStringLiteral("Especifique número de almacén"), QStringLiteral("Cambiar Almacén Predeterminado"));
    // Cancelled input leaves the warehouse unchanged without asking Principal.
    if (!texto)
        return;
    // Principal decides whether the number is unchanged, unknown or stored; SinCambio shows
    // nothing.
    switch (m_principal->AlmacenPredeterminado(int(NumericText::leadingNumber(*texto)))) {
    case Principal::ResultadoAlmacen::SinCambio:
        return;
    case Principal::ResultadoAlmacen::NoExiste:
        dialogos().message(QStringLiteral("No existe el almacén especificado"), atencion, DialogIcon::Critical);
        return;
    case Principal::ResultadoAlmacen::Guardado:
        dialogos().message(QStringLiteral("Operación realizada con éxito"), QStringLiteral("Zelvorin"), DialogIcon::Information);
        return;
    }
}

void frmPrincipal::comprobarTemporizador()
{
    // The pending-items check arrives with the monitor; the timer already runs for every user.
}

void frmPrincipal::closeEvent(QCloseEvent *event)
{
    // The question is skipped once exit is under way, so a second close event does not ask again.
    if (!m_saliendo) {
        const DialogButton respuesta =
            dialogos().message(QStringLiteral("¿ Desea salir de Zelvorin ?"), QStringLiteral("Zelvorin"), DialogIcon::Question,
                               DialogButton::Yes | DialogButton::No, DialogButton::No);
        if (respuesta != DialogButton::Yes) {
            event->ignore();
            return;
        }
    }
    // Set before the subwindows close, so a command finishing during the shutdown skips the bar
    // refresh.
    m_saliendo = true;
    m_ajustesUsuario.setValue(claveGeometria, saveGeometry());
    m_tmrComprobar_Pendientes->stop();
    // All open windows are closed before the callback runs.
    m_mdi->closeAllSubWindows();
    event->accept();
    if (m_alCerrar)
        m_alCerrar();
}
