/*
 * Gathers the criteria of a batch invoicing run, checks them and starts the mode chosen in the
 * Tipo combo. The constructor builds the widgets, and cargar then fills them from the company
 * parameters, the session clock, the stored printer preference and the Zonas and Rutas tables.
 * Leaving the date, series or warehouse field runs a check through ComprobacionFiltro in
 * eventFilter. Accept, from the button or F9, goes through aceptar to ejecutar, which checks
 * Criterios(), saves the printer preference and then shows a message, prints a count report
 * (contar) or generates invoices (generar). While generar runs, m_enCurso blocks a second Accept
 * and the focus checks, and Cancel sets m_cancelar, which the progress callback hands back to
 * GeneracionFacturas to stop the run.
 */
#include "invoicing/ui/frmFacturacion_Resumen_Filtro.h"

#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "invoicing/ComprobacionFiltro.h"
#include "invoicing/GeneracionFacturas.h"
#include "invoicing/ImpresionFacturasInforme.h"
#include "invoicing/InformeRecuentoAlbaranes.h"
#include "invoicing/MensajesFacturacion.h"
#include "invoicing/ui/frmFacturacion_Resumen_Resultado.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/BotonesAceptarCancelar.h"
#include "printing/ListaImpresoras.h"
#include "printing/PreferenciasImpresion.h"
#include "printing/ReportError.h"
#include "printing/ReportRenderer.h"
#include "printing/ui/ImpresoraInformes.h"
#include "printing/ui/clsView.h"
#include "sales/documento/TiposDocumento.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The window keeps its printing choice under the kind of document it invoices.
constexpr int TipoDocPreferencia = TipoDoc::AlbaranFacturable;
// Passed as the second argument of clsView::Cargar when contar shows the count report on screen.
constexpr int ZoomVisor = 120;

// A field for a code: right-aligned, holding only digits up to `digitos` long (4 for the series, 9
// for a customer), because the validator refuses negatives and anything non-numeric.
QLineEdit *campo(QWidget *padre, const char *nombre, int digitos)
{
    auto *editor = new QLineEdit(padre);
    editor->setObjectName(QString::fromLatin1(nombre));
    editor->setAlignment(Qt::AlignRight);
    editor->setMaxLength(digitos);
    // The validator is parented to the editor, so it is deleted with it.
    editor->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), editor));
    return editor;
}

// The mask only lets digits into the slots, and the slashes stay in text();
// ComprobacionFiltro::LeerFecha turns that text into a date.
QLineEdit *campoFecha(QWidget *padre, const char *nombre)
{
    auto *editor = new QLineEdit(padre);
    editor->setObjectName(QString::fromLatin1(nombre));
    editor->setInputMask(QStringLiteral("99/99/9999"));
    return editor;
}

// A chain typed as its levels separated by dots: "4.2" is levels 1 and 2, the rest 0.
CriteriosFacturacion::Cadena cadena(const QString &texto)
{
    // Value-initialised, so every level the text leaves out stays 0.
    CriteriosFacturacion::Cadena niveles{};
    // Empty parts are skipped, so "4..2" gives the same levels as "4.2".
    const QStringList partes = texto.split(u'.', Qt::SkipEmptyParts);
    // Parts beyond the array's size are dropped, and a part that is not a number gives 0.
    for (int n = 0; n < std::min<qsizetype>(partes.size(), niveles.size()); ++n)
        niveles[n] = partes.at(n).trimmed().toInt();
    return niveles;
}

// An empty field gives `vacio` instead of 0, so an empty final customer, zone or route becomes
// CriteriosFacturacion::Sin.
int valor(const QLineEdit *editor, int vacio) { return editor->text().trimmed().isEmpty() ? vacio : editor->text().toInt(); }

// Returns the codes kept in Qt::UserRole by cargar for each selected row, in row order; the list
// is empty when nothing is selected.
QList<int> elegidos(const QListWidget *lista)
{
    QList<int> codigos;
    for (int fila = 0; fila < lista->count(); ++fila)
        if (lista->item(fila)->isSelected())
            codigos << lista->item(fila)->data(Qt::UserRole).toInt();
    return codigos;
}

} // namespace

// With no printer passed, the window owns an ImpresoraInformes and m_salida points to it. This
// needs m_impresoraSistema to be declared before m_salida in the header, so that it is built
// before .get() runs.
frmFacturacion_Resumen_Filtro::frmFacturacion_Resumen_Filtro(Sesion &sesion, QWidget *parent, SalidaImpresora *impresora)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sesion(sesion),
      m_impresoraSistema(impresora ? nullptr : std::make_unique<ImpresoraInformes>()),
      m_salida(impresora ? impresora : m_impresoraSistema.get())
{
    setWindowTitle(MensajesFacturacion::Titulo);
    setObjectName(QStringLiteral("frmFacturacion_Resumen_Filtro"));

    auto *fichas = new QTabWidget(this);
    auto *criterios = new QWidget(fichas);
    auto *formulario = new QGridLayout(criterios);
    m_fecha = campoFecha(criterios, "txtFecha");
    m_serie = campo(criterios, "txtSerie", 4);
    m_almacen = campo(criterios, "txtAlmacen", 6);
    m_almacen->setToolTip(QStringLiteral("Almacén que se usará como destino contable"));
    m_clienteI = campo(criterios, "txtClienteI", 9);
    m_clienteF = campo(criterios, "txtClienteF", 9);
    m_hijos = new QCheckBox(QStringLiteral("Incluir clientes hijos"), criterios);
    m_diaCierre = campo(criterios, "txtDiaCierre", 2);
    m_desde = campoFecha(criterios, "txtDesde");
    m_hasta = campoFecha(criterios, "txtHasta");
    m_zonaI = campo(criterios, "txtZonaI", 6);
    m_zonaF = campo(criterios, "txtZonaF", 6);
    m_rutaI = campo(criterios, "txtRutaI", 6);
    m_rutaF = campo(criterios, "txtRutaF", 6);
    m_porFormaPago = new QCheckBox(QStringLiteral("Crear factura por forma de pago"), criterios);
    m_cadenaI = new QLineEdit(criterios);
    m_cadenaI->setObjectName(QStringLiteral("txtCad_Inicial"));
    m_cadenaF = new QLineEdit(criterios);
    m_cadenaF->setObjectName(QStringLiteral("txtCad_Final"));
    auto *almacen = new QLabel(QStringLiteral("Almacén:"), criterios);
    almacen->setObjectName(QStringLiteral("lblAlmacen"));
    // Each row is a label and field on the left and a label and field on the right. The empty
    // right text of the last row places the named lblAlmacen label, which cargar finds by name to
    // enable it and rename it.
    const QList<std::tuple<QWidget *, QString, QWidget *, QString>> filas{
        {m_fecha, QStringLiteral("Fecha Factura:"), m_serie, QStringLiteral("Serie:")},
        {m_clienteI, QStringLiteral("Cliente Inicial:"), m_clienteF, QStringLiteral("Cliente Final:")},
        {m_desde, QStringLiteral("Desde:"), m_hasta, QStringLiteral("Hasta:")},
        {m_zonaI, QStringLiteral("Zona Inicial:"), m_zonaF, QStringLiteral("Zona Final:")},
        {m_rutaI, QStringLiteral("Ruta Inicial:"), m_rutaF, QStringLiteral("Ruta Final:")},
        {m_cadenaI, QStringLiteral("Cadena Inicial:"), m_cadenaF, QStringLiteral("Cadena Final:")},
        {m_diaCierre, QStringLiteral("Día de Cierre:"), m_almacen, QString()},
    };
    for (int fila = 0; fila < filas.size(); ++fila) {
        const auto &[izquierda, textoIzquierda, derecha, textoDerecha] = filas.at(fila);
        formulario->addWidget(new QLabel(textoIzquierda, criterios), fila, 0);
        formulario->addWidget(izquierda, fila, 1);
        formulario->addWidget(textoDerecha.isEmpty() ? almacen : new QLabel(textoDerecha, criterios), fila, 2);
        formulario->addWidget(derecha, fila, 3);
    }
    // Both checkboxes sit on the row after the last field, each spanning two columns.
    formulario->addWidget(m_hijos, filas.size(), 0, 1, 2);
    formulario->addWidget(m_porFormaPago, filas.size(), 2, 1, 2);
    fichas->addTab(criterios, QStringLiteral("Criterios"));

    auto *exclusiones = new QWidget(fichas);
    auto *listas = new QGridLayout(exclusiones);
    m_zonas = new QListWidget(exclusiones);
    m_zonas->setObjectName(QStringLiteral("lstZona"));
    m_rutas = new QListWidget(exclusiones);
    m_rutas->setObjectName(QStringLiteral("lstRuta"));
    // MultiSelection makes each click toggle an item without Ctrl, so several zones or routes can
    // be excluded.
    for (QListWidget *lista : {m_zonas, m_rutas})
        lista->setSelectionMode(QAbstractItemView::MultiSelection);
    listas->addWidget(new QLabel(QStringLiteral("Excluir Zonas"), exclusiones), 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Excluir Rutas"), exclusiones), 0, 1);
    listas->addWidget(m_zonas, 1, 0);
    listas->addWidget(m_rutas, 1, 1);
    fichas->addTab(exclusiones, QStringLiteral("Exclusiones"));

    auto *copias = new QGroupBox(QStringLiteral(" Copias a Imprimir "), this);
    auto *filaCopias = new QHBoxLayout(copias);
    // Seven boxes named chkCopia_0 to chkCopia_6; box n is bit n of mascaraCopias in Criterios.
    for (int k = 0; k < int(m_copias.size()); ++k) {
        m_copias[k] = new QCheckBox(copias);
        m_copias[k]->setObjectName(QStringLiteral("chkCopia_%1").arg(k));
        filaCopias->addWidget(m_copias[k]);
    }
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("cboTipo"));
    m_tipo->addItems({QStringLiteral("Informativo Detalle Albaranes"), QStringLiteral("Informativo Número Albaranes"), QStringLiteral("Definitivo")});
    m_dispositivo = new QComboBox(this);
    m_dispositivo->setObjectName(QStringLiteral("cboDisp"));
    // The item data holds the enum as an int, which enPantalla compares and leerPreferencia looks
    // up with findData.
    for (const auto dispositivo : {PreferenciasImpresion::Dispositivo::Pantalla, PreferenciasImpresion::Dispositivo::Impresora})
        m_dispositivo->addItem(PreferenciasImpresion::Nombre(dispositivo), QVariant::fromValue(int(dispositivo)));
    m_impresora = new QComboBox(this);
    m_impresora->setObjectName(QStringLiteral("cboImpresora"));
    // Each item's data is the printer name that impresora() returns, kept apart from the text
    // shown.
    for (const ListaImpresoras::Opcion &opcion : ListaImpresoras::Opciones(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()))
        m_impresora->addItem(opcion.texto, opcion.impresora);
    // The first customer chosen is the last one too until another is typed.
    connect(m_clienteI, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_clienteF->setText(texto);
        // Clears the status line left by the last run.
        m_estado->clear();
    });
    // The device choice only matters for the reports: generar never reads enPantalla and prints
    // through m_salida.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int tipo) { m_dispositivo->setEnabled(tipo != Definitivo); });
    m_progreso = new QProgressBar(this);
    m_progreso->setObjectName(QStringLiteral("pgb"));
    m_estado = new QLabel(this);
    m_estado->setObjectName(QStringLiteral("lblP"));

    auto *modo = new QFormLayout;
    modo->addRow(QStringLiteral("Tipo:"), m_tipo);
    modo->addRow(QStringLiteral("Dispositivo:"), m_dispositivo);
    modo->addRow(QStringLiteral("Impresora:"), m_impresora);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(fichas);
    principal->addWidget(copias);
    principal->addLayout(modo);
    principal->addWidget(m_progreso);
    principal->addWidget(m_estado);
    // Both buttons route through aceptar and the overridden reject, so the button and F9/F12 share
    // the same guards during a run.
    principal->addWidget(new BotonesAceptarCancelar(this, [this] { aceptar(); }, [this] { reject(); }));

    // Only these three fields are checked when they lose focus; the others are checked once, on
    // Accept.
    m_fecha->installEventFilter(this);
    m_serie->installEventFilter(this);
    m_almacen->installEventFilter(this);
    // cargar must come after every widget exists, because it looks up lblAlmacen by name and reads
    // the combos.
    cargar();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmFacturacion_Resumen_Filtro::~frmFacturacion_Resumen_Filtro() = default;

// Rebuilds the option list from the combo so that ListaImpresoras::Elegida can pick the index of
// the stored printer.
void frmFacturacion_Resumen_Filtro::leerPreferencia()
{
    SettingsStore ajustes(AppPaths::userSettingsPath());
    // The preference is stored per user code and under TipoDocPreferencia.
    const PreferenciasImpresion::Preferencia preferencia = PreferenciasImpresion(ajustes, m_sesion.usuario->Codigo()).Leer(TipoDocPreferencia);
    QList<ListaImpresoras::Opcion> opciones;
    for (int n = 0; n < m_impresora->count(); ++n)
        opciones.append({m_impresora->itemText(n), m_impresora->itemData(n).toString()});
    m_impresora->setCurrentIndex(ListaImpresoras::Elegida(opciones, preferencia.impresora));
    // The second setting is not shown in the window; it is kept only so guardarPreferencia can
    // write it back unchanged.
    m_ajusteImpresora = preferencia.ajuste;
    m_dispositivo->setCurrentIndex(m_dispositivo->findData(int(preferencia.dispositivo)));
}

// Stores the device, the printer name and the unchanged second setting read when the window
// opened.
void frmFacturacion_Resumen_Filtro::guardarPreferencia()
{
    SettingsStore ajustes(AppPaths::userSettingsPath());
    const PreferenciasImpresion::Preferencia preferencia{
        enPantalla() ? PreferenciasImpresion::Dispositivo::Pantalla : PreferenciasImpresion::Dispositivo::Impresora, impresora(),
        m_ajusteImpresora};
    // The run goes on: only the choice for next time is lost, and the user is told.
    if (!PreferenciasImpresion(ajustes, m_sesion.usuario->Codigo()).Guardar(TipoDocPreferencia, preferencia))
        m_sesion.dialogos->message(QStringLiteral("No se pudo guardar la elección de impresora en %1.").arg(ajustes.path()),
                                   MensajesFacturacion::Atencion, DialogIcon::Warning);
}

QString frmFacturacion_Resumen_Filtro::impresora() const
{
    return m_impresora->currentData().toString();
}

bool frmFacturacion_Resumen_Filtro::enPantalla() const
{
    return m_dispositivo->currentData().toInt() == int(PreferenciasImpresion::Dispositivo::Pantalla);
}

// Puts the defaults into every field; the dates come from the session clock, not the system's.
void frmFacturacion_Resumen_Filtro::cargar()
{
    const clsEmpresa &empresa = *m_sesion.cEmpresa;
    const QDate hoy = m_sesion.reloj->today();
    leerPreferencia();
    m_tipo->setCurrentIndex(Detalle);
    // Desde is the first day of the current month and Hasta is today, so on day 15 the range
    // covers days 1 to 15.
    m_desde->setText(QDate(hoy.year(), hoy.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    m_hasta->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    m_fecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    // The batch invoicing warehouse parameter is used when it is positive; otherwise the general
    // default warehouse is used.
    const int almacenResumen = empresa.Parametro(QStringLiteral("General_Almacen_PD_FactResumen")).toInt();
    m_almacen->setText(QString::number(almacenResumen > 0 ? almacenResumen : empresa.Parametro(QStringLiteral("Almacen_PD")).toInt()));
    const bool central = empresa.Parametro(QStringLiteral("OficinaCentral")).toBool();
    // The warehouse and its label can only be edited in a central office.
    m_almacen->setEnabled(central);
    auto *etiqueta = findChild<QLabel *>(QStringLiteral("lblAlmacen"));
    etiqueta->setEnabled(central);
    if (const QString texto = empresa.Parametro(QStringLiteral("FactExt_LabelAlmacen")).texto(); !texto.isEmpty())
        etiqueta->setText(texto + QLatin1Char(':'));
    const QDate fechaVentas = empresa.Parametro(QStringLiteral("Fecha_Ventas")).toDate();
    // Any Fecha_Ventas other than the value compared here fixes the invoice date. Read-only also
    // makes eventFilter skip the date check.
    if (fechaVentas != QDate(1900, 1, 1)) {
        m_fecha->setText(fechaVentas.toString(QStringLiteral("dd/MM/yyyy")));
        m_fecha->setReadOnly(true);
    }
    // A series of 0 leaves the field empty.
    if (const int serie = empresa.Parametro(QStringLiteral("FactExt_FraResumenSerieDefecto")).toInt(); serie != 0)
        m_serie->setText(QString::number(serie));
    // The first six copies are named after TipoDoc_1 to TipoDoc_6. A blank name shows "---" and
    // disables the box, and Criterios leaves disabled boxes out of the mask even when they are
    // checked.
    for (int k = 0; k < 6; ++k) {
        const QString texto = empresa.Parametro(QStringLiteral("TipoDoc_%1").arg(k + 1)).texto();
        m_copias[k]->setText(texto.isEmpty() ? QStringLiteral("---") : texto);
        m_copias[k]->setEnabled(!texto.isEmpty());
        m_copias[k]->setChecked(empresa.Parametro(QStringLiteral("SelectDf_%1").arg(k + 1)).toBool());
    }
    // The seventh box is always enabled, and cargar never checks it.
    m_copias[6]->setText(QStringLiteral("E.Mail"));
    // Set after the loop, so the first copy starts checked whatever SelectDf_1 says.
    m_copias[0]->setChecked(true);
    // With form type 0 the child-customers option is forced off.
    if (empresa.Parametro(QStringLiteral("TipoFormulario_FaturaResumida")).toInt() == 0) {
        m_hijos->setChecked(false);
        m_hijos->setEnabled(false);
    }
    // Fills both exclusion lists with names and keeps each code in Qt::UserRole for elegidos.
    for (const auto &[tabla, lista] : {std::pair{QStringLiteral("Zonas"), m_zonas}, std::pair{QStringLiteral("Rutas"), m_rutas}}) {
        ResultSet fila = m_sesion.Conexion.query(QStringLiteral("SELECT Codigo, Nombre FROM %1 ORDER BY Codigo").arg(tabla));
        while (fila.next()) {
            auto *elemento = new QListWidgetItem(fila.text(QStringLiteral("Nombre")), lista);
            elemento->setData(Qt::UserRole, fila.integer(QStringLiteral("Codigo")));
        }
    }
}

CriteriosFacturacion frmFacturacion_Resumen_Filtro::Criterios() const
{
    CriteriosFacturacion k;
    k.fechaFactura = ComprobacionFiltro::LeerFecha(m_fecha->text());
    // An empty series or warehouse gives 0 here, unlike the ranges, which go through valor.
    k.serie = m_serie->text().toInt();
    k.almacen = m_almacen->text().toInt();
    k.clienteI = valor(m_clienteI, 0);
    k.clienteF = valor(m_clienteF, CriteriosFacturacion::Sin);
    k.incluirClientesHijos = m_hijos->isChecked();
    k.diaCierre = valor(m_diaCierre, 0);
    k.fechaI = ComprobacionFiltro::LeerFecha(m_desde->text());
    k.fechaF = ComprobacionFiltro::LeerFecha(m_hasta->text());
    k.zonaI = valor(m_zonaI, 0);
    k.zonaF = valor(m_zonaF, CriteriosFacturacion::Sin);
    k.rutaI = valor(m_rutaI, 0);
    k.rutaF = valor(m_rutaF, CriteriosFacturacion::Sin);
    k.agruparPorFormaPago = m_porFormaPago->isChecked();
    k.cadenaI = cadena(m_cadenaI->text());
    k.cadenaF = cadena(m_cadenaF->text());
    k.excluirZonas = elegidos(m_zonas);
    k.excluirRutas = elegidos(m_rutas);
    k.mascaraCopias = 0;
    // Each checked, enabled box sets its bit: boxes 0 and 2 give 1 | 4 = 5.
    for (int n = 0; n < int(m_copias.size()); ++n)
        if (m_copias[n]->isChecked() && m_copias[n]->isEnabled())
            k.mascaraCopias |= 1 << n;
    return k;
}

// Always returns false. The focus moves only when the object name in `campo` matches an enabled
// child.
bool frmFacturacion_Resumen_Filtro::avisar(const QString &mensaje, const QString &campo, const QString &titulo)
{
    m_sesion.dialogos->message(mensaje, titulo, DialogIcon::Warning);
    if (auto *destino = findChild<QWidget *>(campo); destino && destino->isEnabled())
        destino->setFocus();
    return false;
}

bool frmFacturacion_Resumen_Filtro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving a field checks it and gives it the focus back until it is right. A series above
    // 255 is cleared; an empty series or warehouse waits for Accept.
    if (evento->type() != QEvent::FocusOut || m_enCurso)
        return QDialog::eventFilter(objeto, evento);
    // Built for each event, with today's date from the session clock.
    const ComprobacionFiltro comprobacion(m_sesion.Conexion, *m_sesion.cEmpresa, m_sesion.reloj->today());
    std::optional<ComprobacionFiltro::Aviso> aviso;
    try {
        if (objeto == m_fecha && !m_fecha->isReadOnly()) {
            aviso = comprobacion.Fecha(m_fecha->text());
            if (!aviso)
                m_fecha->setText(clsUtilidades::FormatoFecha(ComprobacionFiltro::LeerFecha(m_fecha->text())));
        } else if (objeto == m_serie) {
            // A series above 255, such as 300, is cleared; the now-empty field then skips the
            // check below.
            if (m_serie->text().toInt() > 255)
                m_serie->clear();
            if (!m_serie->text().isEmpty())
                aviso = comprobacion.Serie(m_serie->text().toInt());
        } else if (objeto == m_almacen && !m_almacen->text().isEmpty()) {
            aviso = comprobacion.Almacen(m_almacen->text().toInt());
        }
    } catch (const DatabaseError &error) {
        // Shown with the field's name as context. No warning follows, because aviso stays empty.
        m_sesion.dialogos->critical(error.message(), objectName() + QLatin1Char(':') + objeto->objectName() + QStringLiteral("_Validate"));
    }
    if (aviso)
        avisar(aviso->mensaje, aviso->campo, aviso->titulo);
    // The event is passed on, not consumed, so the focus change still happens.
    return QDialog::eventFilter(objeto, evento);
}

void frmFacturacion_Resumen_Filtro::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F9) {
        aceptar();
        return;
    }
    // F12 goes through the overridden reject, so during a run it cancels instead of closing.
    if (evento->key() == Qt::Key_F12) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmFacturacion_Resumen_Filtro::reject()
{
    // During a run, Cancel stops it between two invoices; the window stays.
    if (m_enCurso)
        m_cancelar = true;
    else
        QDialog::reject();
}

void frmFacturacion_Resumen_Filtro::aceptar()
{
    // processEvents during generar can deliver another Accept; this stops a second run from
    // nesting inside the first.
    if (m_enCurso)
        return;
    // A database error stops Accept where it is and is shown; it never reaches the event loop.
    try {
        ejecutar();
    } catch (const DatabaseError &error) {
        // A database error thrown during generar would otherwise leave m_enCurso set, which would
        // block every later Accept and turn Cancel into a no-op.
        m_enCurso = false;
        m_sesion.dialogos->critical(error.message(), QStringLiteral("frmFacturacion_Resumen_Filtro:cmdAceptar_Click"));
    } catch (const ReportError &error) {
        m_sesion.dialogos->critical(error.message(), QStringLiteral("frmFacturacion_Resumen_Filtro:cmdAceptar_Click"));
    }
}

void frmFacturacion_Resumen_Filtro::ejecutar()
{
    // The rules every run passes, whoever starts it.
    const ComprobacionFiltro comprobacion(m_sesion.Conexion, *m_sesion.cEmpresa, m_sesion.reloj->today());
    if (const auto aviso = comprobacion.Comprobar(Criterios())) {
        avisar(aviso->mensaje, aviso->campo, aviso->titulo);
        return;
    }
    // Saved only after the checks pass, before the chosen mode runs.
    guardarPreferencia();
    switch (m_tipo->currentIndex()) {
    case Detalle:
        m_sesion.dialogos->message(QStringLiteral("La revisión de albaranes en pantalla llegará en una próxima versión: "
                                                  "use el recuento o la facturación definitiva."),
                                   MensajesFacturacion::Titulo, DialogIcon::Information);
        break;
    case Recuento:
        contar();
        break;
    default:
        // Only the Definitivo index reaches this branch, and it asks for confirmation first.
        if (m_sesion.dialogos->question(MensajesFacturacion::ConfirmarGenerar, MensajesFacturacion::ConfirmarOperacion, false))
            generar();
        break;
    }
}

// Counts the notes the criteria select and shows the counts as a report, on screen or on the
// chosen printer.
void frmFacturacion_Resumen_Filtro::contar()
{
    const CriteriosFacturacion k = Criterios();
    const QList<SeleccionAlbaranes::Recuento> recuentos = SeleccionAlbaranes(m_sesion.Conexion, *m_sesion.cEmpresa, k).Recuentos();
    // No notes selected means a warning and no report.
    if (recuentos.isEmpty()) {
        m_sesion.dialogos->message(MensajesFacturacion::SinAlbaranes, MensajesFacturacion::Atencion, DialogIcon::Warning);
        return;
    }
    ReportTemplate informe = InformeRecuentoAlbaranes::Preparar(*m_sesion.cEmpresa, k, recuentos);
    const QDate hoy = m_sesion.reloj->today();
    if (enPantalla()) {
        // The viewer runs inside this window and gets the chosen printer, so it can print from
        // there.
        clsView vista(*m_sesion.dialogos, hoy, this);
        vista.Report = std::move(informe);
        vista.Impresora = impresora();
        vista.Cargar(true, ZoomVisor);
        return;
    }
    const ReportDocument documento = ReportRenderer(hoy).render(informe);
    // Prints one copy; a non-empty returned string is the error to show.
    if (const QString error = m_salida->imprimir(documento, impresora(), 1, InformeRecuentoAlbaranes::Titulo); !error.isEmpty())
        m_sesion.dialogos->message(error, MensajesFacturacion::Atencion, DialogIcon::Warning);
}

void frmFacturacion_Resumen_Filtro::MostrarAvance(int cliente, int hechos, int total, int facturas, qint64 milisegundos)
{
    // Notes another workstation added since the count would otherwise run the bar past its end.
    total = std::max(total, hechos);
    // The maximum is at least 1, so a total of 0 does not leave the bar with an equal minimum and
    // maximum.
    m_progreso->setMaximum(std::max(total, 1));
    m_progreso->setValue(hechos);
    QString restante;
    if (hechos > 0) {
        // The average time per note so far, times the notes left: 20000 ms for 10 of 40 notes
        // gives 20000 × 30 / 10 / 1000 = 60 s, shown as "quedan 1:00".
        const qint64 segundos = milisegundos * (total - hechos) / hechos / 1000;
        // Seconds are padded to two digits; nothing is estimated before the first note.
        restante = QStringLiteral("  ·  %1 facturas  ·  quedan %2:%3").arg(facturas).arg(segundos / 60).arg(segundos % 60, 2, 10, QLatin1Char('0'));
    }
    m_estado->setText(QStringLiteral("Procesando cliente: %1").arg(cliente) + restante);
}

void frmFacturacion_Resumen_Filtro::generar()
{
    const CriteriosFacturacion k = Criterios();
    // Invoices print through m_salida on the printer chosen in the combo.
    ImpresionFacturasInforme impresion(m_sesion.Conexion, *m_sesion.cEmpresa, *m_sesion.reloj, *m_sesion.dialogos, *m_salida, impresora());
    GeneracionFacturas generacion(m_sesion.Conexion, m_sesion.ConexionCont, *m_sesion.cEmpresa, m_sesion.usuario->Codigo(), *m_sesion.reloj,
                                  {.impresion = &impresion});
    if (const QString problema = generacion.Comprobar(k); !problema.isEmpty()) {
        // The problem is shown with the focus on the series field.
        avisar(problema, QStringLiteral("txtSerie"), MensajesFacturacion::Atencion);
        return;
    }
    const QList<ClienteFacturacion> clientes = generacion.Clientes(k);
    if (clientes.isEmpty()) {
        m_sesion.dialogos->message(MensajesFacturacion::SinAlbaranes, MensajesFacturacion::Atencion, DialogIcon::Warning);
        return;
    }
    // A single customer needs no extra confirmation; with two or more, the default answer is No.
    if (clientes.size() >= 2
        && m_sesion.dialogos->message(MensajesFacturacion::ConfirmarClientes(int(clientes.size())), MensajesFacturacion::ConfirmarTitulo,
                                      DialogIcon::Warning, DialogButton::Yes | DialogButton::No, DialogButton::No)
               != DialogButton::Yes)
        return;

    // Reset for each run, so a Cancel pressed in an earlier run does not stop this one.
    m_cancelar = false;
    m_enCurso = true;
    QElapsedTimer tiempo;
    tiempo.start();
    // Called by Generar as it goes. processEvents lets the bar repaint and Cancel or F12 get
    // through, and returning false asks the run to stop.
    const GeneracionFacturas::Resultado resultado = generacion.Generar(k, clientes, [&](const GeneracionFacturas::Avance &avance) {
        MostrarAvance(avance.cliente, avance.albaranesHechos, avance.albaranes, avance.facturas, tiempo.elapsed());
        QCoreApplication::processEvents();
        return !m_cancelar;
    });
    // Cleared before any dialog, so the window reacts normally again.
    m_enCurso = false;
    m_progreso->setValue(0);
    m_estado->setText(QStringLiteral("Terminado"));
    // A failed run shows its error and then a message asking the user to check.
    if (!resultado.correcto()) {
        m_sesion.dialogos->message(resultado.error, MensajesFacturacion::Atencion, DialogIcon::Critical);
        m_sesion.dialogos->message(MensajesFacturacion::Verifique, MensajesFacturacion::AtencionLea, DialogIcon::Critical);
        return;
    }
    // Nothing to tell of a run stopped before its first invoice.
    if (resultado.cancelada && resultado.facturas.isEmpty() && resultado.omitidas.isEmpty())
        return;
    // The summary is modal and gets the result, the company and today's date.
    frmFacturacion_Resumen_Resultado resumen(resultado, *m_sesion.cEmpresa, *m_sesion.dialogos, m_sesion.reloj->today(), this);
    resumen.exec();
    // Only a complete run closes this window; after a cancel or with skipped notes it stays open
    // with the same criteria.
    if (resultado.completa())
        accept();
}
