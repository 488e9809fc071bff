/*
 * A maintenance window driven by a DescripcionTabla. The constructor builds the code field on top,
 * one control per field on tabs laid out in columns of ten, and one QTableWidget per grid, each on
 * its own tab. Accepting a code first runs dejarRegistro, which may ask to save pending changes,
 * and then Cargar or Nuevo. Cargar asks MantenimientoTabla for the record and mostrar pushes it
 * into the controls, while leer pulls the controls back into a Registro for Guardar and for change
 * detection. m_registro holds the record last shown; it is empty while none is loaded, and then
 * the tabs and the Guardar and Borrar buttons stay disabled.
 */
#include "catalogue/ui/frmMantenimiento.h"

#include "catalogue/TextoCampo.h"
#include "catalogue/ui/CampoBusqueda.h"
#include "catalogue/ui/DelegadoBusqueda.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "platform/ui/EnviarTab.h"
#include "printing/ui/MenuRejilla.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString atencion = QStringLiteral("¡ Atención !");
// Fields per column on each tab. The eleventh field of a tab starts a new label/control column
// pair: for example, field number 13 (n = 12) goes to row 2 at grid columns 2 and 3.
constexpr int camposPorColumna = 10;

// Controls are named chk or txt followed by the field's column, for example chkBaja for a mark
// field on column Baja.
QString nombreControl(const Campo &campo)
{
    return (campo.tipo == TipoCampo::Marca ? QStringLiteral("chk") : QStringLiteral("txt")) + campo.columna;
}

} // namespace

frmMantenimiento::frmMantenimiento(Connection conexion, const DescripcionTabla &descripcion, const clsEmpresa &empresa,
                                   DialogService &dialogos, QWidget *parent)
    : QWidget(parent), m_tabla(std::move(conexion), descripcion, empresa), m_dialogos(dialogos),
      m_txtCodigo(new CampoBusqueda(descripcion.busqueda, m_tabla.buscador(), dialogos, this)), m_fichas(new QTabWidget(this)),
      m_lblEstado(new QLabel(this))
{
    setObjectName(descripcion.ventana);
    setWindowTitle(descripcion.titulo);
    setAttribute(Qt::WA_DeleteOnClose);

    m_txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    m_txtCodigo->setAdmiteNuevos(true);
    // Accepting the code already shown does nothing. Otherwise pending changes are settled first.
    // dejarRegistro only returns false while a record is loaded, so m_registro is set when its
    // code is put back. An empty code empties the window.
    connect(m_txtCodigo, &CampoBusqueda::codigoAceptado, this, [this](const QString &codigo) {
        if (m_registro && codigo == m_registro->codigo)
            return;
        if (!dejarRegistro())
            m_txtCodigo->setCodigo(m_registro->codigo);
        else if (codigo.isEmpty())
            Nuevo();
        else
            Cargar(codigo);
    });
    // A rejected code empties the window once the changes are settled; if the user stays on the
    // record, its code comes back into the box.
    connect(m_txtCodigo, &CampoBusqueda::codigoRechazado, this, [this] {
        if (dejarRegistro())
            Nuevo();
        else
            m_txtCodigo->setCodigo(m_registro->codigo);
    });
    auto *lblCodigo = new QLabel(QStringLiteral("Có&digo:"), this);
    // The label's mnemonic moves focus into the inner editor of the code field, not onto the
    // composite widget.
    lblCodigo->setBuddy(m_txtCodigo->editor());
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(lblCodigo);
    cabecera->addWidget(m_txtCodigo, 1);

    m_fichas->setObjectName(QStringLiteral("tabFichas"));
    crearCampos(m_fichas);
    crearRejillas(m_fichas);

    const auto boton = [this](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    auto *cmdNuevo = boton("cmdNuevo", "Nuevo");
    m_cmdGuardar = boton("cmdGuardar", "&Guardar");
    m_cmdBorrar = boton("cmdBorrar", "&Borrar");
    auto *cmdCerrar = boton("cmdCerrar", "Ce&rrar");
    connect(cmdNuevo, &QPushButton::clicked, this, [this] {
        if (dejarRegistro())
            Nuevo();
    });
    connect(m_cmdGuardar, &QPushButton::clicked, this, &frmMantenimiento::Guardar);
    connect(m_cmdBorrar, &QPushButton::clicked, this, &frmMantenimiento::Borrar);
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    m_lblEstado->setObjectName(QStringLiteral("lblEstado"));
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_lblEstado, 1);
    for (QPushButton *b : {cmdNuevo, m_cmdGuardar, m_cmdBorrar, cmdCerrar})
        botones->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecera);
    layout->addWidget(m_fichas, 1);
    layout->addLayout(botones);
    // Tabs and buttons stay disabled until a record is shown.
    habilitar(false);
    resize(820, 560);
}

void frmMantenimiento::crearCampos(QTabWidget *fichas)
{
    auto *enterComoTab = new EnterComoTab(this);
    QHash<QString, QGridLayout *> paginas;
    QHash<QString, int> cuantos;
    // Pages are created on first use, in the order the fields name them, and an empty page name
    // means General. The lambda returns the page's grid and the number of fields already placed on
    // it, and counts the current field.
    const auto pagina = [&](const QString &titulo) {
        const QString nombre = titulo.isEmpty() ? QStringLiteral("General") : titulo;
        if (!paginas.contains(nombre)) {
            auto *hoja = new QWidget(fichas);
            hoja->setObjectName(QStringLiteral("pag") + QString(nombre).remove(QLatin1Char(' ')));
            auto *rejilla = new QGridLayout(hoja);
            // Columns 1 and 3 hold controls and take the spare width; the row after the last field
            // row takes the spare height, so the fields stay at the top.
            rejilla->setColumnStretch(1, 1);
            rejilla->setColumnStretch(3, 1);
            rejilla->setRowStretch(camposPorColumna, 1);
            fichas->addTab(hoja, nombre);
            paginas.insert(nombre, rejilla);
        }
        return std::pair{paginas.value(nombre), cuantos[nombre]++};
    };
    for (const Campo &campo : m_tabla.descripcion().campos) {
        auto [rejilla, n] = pagina(campo.pagina);
        const int fila = n % camposPorColumna;
        const int columna = (n / camposPorColumna) * 2;
        QWidget *control;
        // A check box carries its own text, so it gets no label and sits in the control column.
        if (campo.tipo == TipoCampo::Marca) {
            control = new QCheckBox(campo.etiqueta, rejilla->parentWidget());
            rejilla->addWidget(control, fila, columna + 1);
        } else {
            if (campo.busqueda) {
                auto *busqueda = new CampoBusqueda(*campo.busqueda, m_tabla.buscador(), m_dialogos, rejilla->parentWidget());
                busqueda->setSoloLectura(campo.soloLectura);
                control = busqueda;
            } else {
                auto *editor = new QLineEdit(rejilla->parentWidget());
                editor->setReadOnly(campo.soloLectura);
                editor->installEventFilter(enterComoTab);
                // Numeric and other non-text fields are right-aligned and kept narrow.
                if (campo.tipo != TipoCampo::Texto) {
                    editor->setAlignment(Qt::AlignRight);
                    editor->setMaximumWidth(140);
                }
                control = editor;
            }
            auto *etiqueta = new QLabel(campo.etiqueta + QLatin1Char(':'), rejilla->parentWidget());
            etiqueta->setBuddy(control);
            rejilla->addWidget(etiqueta, fila, columna);
            rejilla->addWidget(control, fila, columna + 1);
        }
        control->setObjectName(nombreControl(campo));
        // m_campos is keyed by column name, so if a column appears twice only its last control is
        // kept.
        m_campos.insert(campo.columna, control);
    }
}

void frmMantenimiento::crearRejillas(QTabWidget *fichas)
{
    for (const Rejilla &rejilla : m_tabla.descripcion().rejillas) {
        // Each code column with a search is followed by an extra name column. For grid columns
        // code (with search) and quantity, this gives table columns {0,-1}, {-1,0} and {1,-1},
        // with headers code, Nombre and quantity.
        QList<Columna> columnas;
        QStringList cabeceras;
        for (int c = 0; c < rejilla.columnas.size(); ++c) {
            columnas << Columna{c, -1};
            cabeceras << rejilla.columnas.at(c).etiqueta;
            if (rejilla.columnas.at(c).busqueda) {
                columnas << Columna{-1, c};
                cabeceras << QStringLiteral("Nombre");
            }
        }
        auto *tabla = new QTableWidget(0, int(columnas.size()), fichas);
        tabla->setObjectName(rejilla.nombre);
        tabla->setHorizontalHeaderLabels(cabeceras);
        tabla->horizontalHeader()->setStretchLastSection(true);
        tabla->horizontalHeader()->setMinimumSectionSize(90);
        tabla->verticalHeader()->hide();
        if (rejilla.soloLectura)
            tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tabla->installEventFilter(this);
        MenuRejilla::instalar(tabla, m_dialogos, m_tabla.buscador().empresa(), windowTitle() + QStringLiteral(" - ") + rejilla.titulo);
        for (int c = 0; c < columnas.size(); ++c) {
            const int campo = columnas.at(c).campo;
            // Only editable code columns get the look-up delegate; name columns have campo -1 and
            // are skipped.
            if (campo >= 0 && rejilla.columnas.at(campo).busqueda && !rejilla.columnas.at(campo).soloLectura)
                tabla->setItemDelegateForColumn(c, new DelegadoBusqueda(*rejilla.columnas.at(campo).busqueda, m_tabla.buscador(), m_dialogos, tabla));
        }
        // r is captured by value so that each grid reports its own index. That index is the same
        // position in m_rejillas, m_columnas and the description's rejillas.
        const int r = int(m_rejillas.size());
        connect(tabla, &QTableWidget::itemChanged, this, [this, r](QTableWidgetItem *item) { celdaCambiada(r, item); });
        m_rejillas << tabla;
        m_columnas << columnas;
        fichas->addTab(tabla, rejilla.titulo);
    }
}

void frmMantenimiento::celdaCambiada(int r, QTableWidgetItem *item)
{
    QTableWidget *tabla = m_rejillas.at(r);
    const Rejilla &rejilla = m_tabla.descripcion().rejillas.at(r);
    const Columna columna = m_columnas.at(r).at(item->column());
    // Edits to name cells trigger nothing.
    if (columna.campo < 0)
        return;
    if (const auto &busqueda = rejilla.columnas.at(columna.campo).busqueda) {
        // The name beside a code follows the code typed.
        const QSignalBlocker bloqueo(tabla);
        tabla->setItem(item->row(), item->column() + 1, celdaNombre(*busqueda, item->text()));
    }
    // Typing into the last row of a free-form grid appends a new blank row, so there is always one
    // to type into. Grids with filaPorCada keep their row count.
    if (!rejilla.filaPorCada && item->row() == tabla->rowCount() - 1 && !item->text().isEmpty())
        anadirFilaVacia(r);
}

QTableWidgetItem *frmMantenimiento::celdaNombre(const Busqueda &busqueda, const QString &codigo)
{
    auto *celda = new QTableWidgetItem;
    // Without the editable flag the name cell is read-only.
    celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // A code that TextoCampo rejects gets an empty name without a query.
    if (!TextoCampo::errorCodigo(busqueda, codigo).isEmpty())
        return celda;
    try {
        // An unknown code gives an empty name. On a database error the message is shown and the
        // cell stays empty.
        celda->setText(m_tabla.buscador().nombre(busqueda, TextoCampo::codigo(codigo)).value_or(QString()));
    } catch (const DatabaseError &e) {
        error(e.message(), "celdaNombre");
    }
    return celda;
}

void frmMantenimiento::Nuevo()
{
    // An empty m_registro tells dejarRegistro and Guardar that there is nothing to save, and
    // Borrar that there is nothing to delete.
    m_registro.reset();
    m_txtCodigo->setCodigo(QString());
    // Each control is cleared according to its concrete type.
    for (QWidget *control : std::as_const(m_campos)) {
        if (auto *editor = qobject_cast<QLineEdit *>(control))
            editor->clear();
        else if (auto *marca = qobject_cast<QCheckBox *>(control))
            marca->setChecked(false);
        else if (auto *busqueda = qobject_cast<CampoBusqueda *>(control))
            busqueda->setCodigo(QString());
    }
    for (int r = 0; r < m_rejillas.size(); ++r)
        m_rejillas.at(r)->setRowCount(0);
    habilitar(false);
    estado({});
    m_txtCodigo->setFocus();
}

void frmMantenimiento::Cargar(const QString &codigo)
{
    try {
        const auto registro = m_tabla.cargar(codigo);
        // A code not found in the table is shown as the new record from m_tabla.nuevo, and the
        // status line says so.
        mostrar(registro ? *registro : m_tabla.nuevo(codigo));
        estado(registro ? QString() : QStringLiteral("Código nuevo: complete los datos y pulse Guardar."));
    } catch (const DatabaseError &e) {
        error(e.message(), "Cargar");
        return;
    }
    // The first field's control gets focus. With no fields, value(0) gives a default Campo whose
    // column matches no control, so focus does not move.
    m_fichas->setCurrentIndex(0);
    if (QWidget *primero = m_campos.value(m_tabla.descripcion().campos.value(0).columna))
        primero->setFocus();
}

void frmMantenimiento::mostrar(const MantenimientoTabla::Registro &registro)
{
    // m_registro keeps the record as loaded: leer starts from it and dejarRegistro compares
    // against it.
    m_registro = registro;
    m_txtCodigo->setCodigo(registro.codigo);
    for (const Campo &campo : m_tabla.descripcion().campos) {
        QWidget *control = m_campos.value(campo.columna);
        const QString texto = registro.campos.value(campo.columna);
        if (auto *editor = qobject_cast<QLineEdit *>(control)) {
            editor->setText(texto);
            editor->setCursorPosition(0);
        } else if (auto *marca = qobject_cast<QCheckBox *>(control)) {
            // A mark is checked only when the stored text is exactly 1.
            marca->setChecked(texto == QLatin1String("1"));
        } else if (auto *busqueda = qobject_cast<CampoBusqueda *>(control)) {
            busqueda->setCodigo(texto);
        }
    }
    for (int r = 0; r < m_rejillas.size(); ++r)
        mostrarRejilla(r, registro.rejillas.value(r));
    habilitar(true);
    // Borrar stays disabled for a record that has not been saved yet.
    m_cmdBorrar->setEnabled(!registro.nuevo);
}

void frmMantenimiento::mostrarRejilla(int r, const QList<QStringList> &filas)
{
    QTableWidget *tabla = m_rejillas.at(r);
    const Rejilla &rejilla = m_tabla.descripcion().rejillas.at(r);
    // Blocked signals keep the cells filled here from reaching celdaCambiada and its blank-row
    // logic.
    const QSignalBlocker bloqueo(tabla);
    // Setting the count to zero first discards every old item before the new rows are created.
    tabla->setRowCount(0);
    tabla->setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f) {
        for (int c = 0; c < m_columnas.at(r).size(); ++c) {
            const Columna columna = m_columnas.at(r).at(c);
            if (columna.campo < 0) {
                // A name column looks up the code at deCampo in the row; a short row gives an
                // empty code and so an empty name.
                tabla->setItem(f, c, celdaNombre(*rejilla.columnas.at(columna.deCampo).busqueda, filas.at(f).value(columna.deCampo)));
                continue;
            }
            const Campo &campo = rejilla.columnas.at(columna.campo);
            auto *item = new QTableWidgetItem(filas.at(f).value(columna.campo));
            if (campo.soloLectura)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (campo.tipo != TipoCampo::Texto)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla->setItem(f, c, item);
        }
    }
    // Editable free-form grids end with one blank row for new entries.
    if (!rejilla.soloLectura && !rejilla.filaPorCada)
        anadirFilaVacia(r);
    tabla->resizeColumnsToContents();
}

void frmMantenimiento::anadirFilaVacia(int r)
{
    QTableWidget *tabla = m_rejillas.at(r);
    const QSignalBlocker bloqueo(tabla);
    const int fila = tabla->rowCount();
    tabla->insertRow(fila);
    for (int c = 0; c < m_columnas.at(r).size(); ++c) {
        auto *item = new QTableWidgetItem;
        if (m_columnas.at(r).at(c).campo < 0)
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tabla->setItem(fila, c, item);
    }
}

MantenimientoTabla::Registro frmMantenimiento::leer() const
{
    // Starting from the loaded record keeps any values that have no control; callers must have
    // checked that m_registro is set.
    MantenimientoTabla::Registro registro = *m_registro;
    for (const Campo &campo : m_tabla.descripcion().campos) {
        QWidget *control = m_campos.value(campo.columna);
        if (auto *editor = qobject_cast<QLineEdit *>(control))
            registro.campos[campo.columna] = editor->text();
        else if (auto *marca = qobject_cast<QCheckBox *>(control))
            registro.campos[campo.columna] = marca->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto *busqueda = qobject_cast<CampoBusqueda *>(control))
            registro.campos[campo.columna] = busqueda->codigo();
    }
    // Grid rows are rebuilt from the tables with the name columns dropped, so each row again lists
    // values by grid column. The trailing blank row is read as well.
    registro.rejillas.clear();
    for (int r = 0; r < m_rejillas.size(); ++r) {
        QTableWidget *tabla = m_rejillas.at(r);
        QList<QStringList> filas;
        for (int f = 0; f < tabla->rowCount(); ++f) {
            QStringList fila;
            for (int c = 0; c < m_columnas.at(r).size(); ++c)
                if (m_columnas.at(r).at(c).campo >= 0)
                    fila << (tabla->item(f, c) ? tabla->item(f, c)->text() : QString());
            filas << fila;
        }
        registro.rejillas << filas;
    }
    return registro;
}

bool frmMantenimiento::Guardar()
{
    if (!m_registro)
        return false;
    const MantenimientoTabla::Registro registro = leer();
    try {
        // A returned Aviso means the record was refused. The window then points at the field
        // concerned, and the user's edits stay in place.
        if (const auto aviso = m_tabla.guardar(registro)) {
            senalar(*aviso);
            return false;
        }
        // Reloading replaces m_registro with what was stored, so later change checks compare
        // against it. Cargar shows its own database errors, so Guardado is still reported if the
        // reload fails.
        Cargar(registro.codigo);
    } catch (const DatabaseError &e) {
        error(e.message(), "Guardar");
        return false;
    }
    estado(QStringLiteral("Guardado."));
    return true;
}

void frmMantenimiento::Borrar()
{
    // Records that are not saved yet have nothing to delete.
    if (!m_registro || m_registro->nuevo)
        return;
    const QString codigo = m_registro->codigo;
    if (!m_dialogos.question(QStringLiteral("¿Desea borrar el código %1 (%2)?").arg(codigo, m_txtCodigo->nombre()), atencion, false))
        return;
    try {
        if (const auto aviso = m_tabla.borrar(codigo)) {
            senalar(*aviso);
            return;
        }
    } catch (const DatabaseError &e) {
        error(e.message(), "Borrar");
        return;
    }
    // The status is set after Nuevo because Nuevo clears it.
    Nuevo();
    estado(QStringLiteral("Borrado el código %1.").arg(codigo));
}

bool frmMantenimiento::dejarRegistro()
{
    // With no record, or nothing changed since it was loaded, the user can leave without being
    // asked.
    if (!m_registro || !m_tabla.cambiado(*m_registro, leer()))
        return true;
    const DialogButton respuesta =
        m_dialogos.message(QStringLiteral("¿Desea guardar los cambios del código %1?").arg(m_registro->codigo), atencion, DialogIcon::Question,
                           DialogButton::Yes | DialogButton::No | DialogButton::Cancel, DialogButton::Yes);
    // Yes leaves only if the save succeeds; No leaves without saving; Cancel, or closing the
    // question, stays.
    if (respuesta == DialogButton::Yes)
        return Guardar();
    return respuesta == DialogButton::No;
}

void frmMantenimiento::closeEvent(QCloseEvent *event)
{
    // Closing follows the same choice; ignoring the event keeps the window open with its edits.
    if (dejarRegistro())
        event->accept();
    else
        event->ignore();
}

void frmMantenimiento::senalar(const MantenimientoTabla::Aviso &aviso)
{
    m_dialogos.message(aviso.mensaje, atencion, DialogIcon::Information);
    // A notice for a grid switches to its tab and selects the row given, in the column whose field
    // matches aviso.campo. If no column matches, column 0 is used.
    if (aviso.rejilla >= 0) {
        QTableWidget *tabla = m_rejillas.at(aviso.rejilla);
        m_fichas->setCurrentWidget(tabla);
        const Rejilla &rejilla = m_tabla.descripcion().rejillas.at(aviso.rejilla);
        int columna = 0;
        for (int c = 0; c < m_columnas.at(aviso.rejilla).size(); ++c) {
            const int campo = m_columnas.at(aviso.rejilla).at(c).campo;
            if (campo >= 0 && rejilla.columnas.at(campo).columna == aviso.campo)
                columna = c;
        }
        tabla->setCurrentCell(aviso.fila, columna);
        tabla->setFocus();
        return;
    }
    // A notice for a field switches to the tab that contains its control and focuses it. An
    // unknown field falls back to the code box, which is on no tab.
    QWidget *control = m_campos.value(aviso.campo, m_txtCodigo);
    for (int i = 0; i < m_fichas->count(); ++i)
        if (m_fichas->widget(i)->isAncestorOf(control))
            m_fichas->setCurrentIndex(i);
    control->setFocus();
}

void frmMantenimiento::habilitar(bool conRegistro)
{
    m_fichas->setEnabled(conRegistro);
    m_cmdGuardar->setEnabled(conRegistro);
    m_cmdBorrar->setEnabled(conRegistro);
}

void frmMantenimiento::error(const QString &mensaje, const char *procedimiento)
{
    m_dialogos.critical(mensaje, objectName() + QLatin1Char(':') + QLatin1String(procedimiento));
}

void frmMantenimiento::estado(const QString &texto)
{
    m_lblEstado->setText(texto);
}

bool frmMantenimiento::eventFilter(QObject *watched, QEvent *event)
{
    // Supr on a row of an editable grid takes the row away.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Only the grids install this filter, and any other watched object gives -1.
        const int r = int(m_rejillas.indexOf(static_cast<QTableWidget *>(watched)));
        if (r >= 0) {
            const Rejilla &rejilla = m_tabla.descripcion().rejillas.at(r);
            QTableWidget *tabla = m_rejillas.at(r);
            // The last row is the blank entry row and is never removed, and read-only or
            // filaPorCada grids keep all their rows.
            if (!rejilla.soloLectura && !rejilla.filaPorCada && tabla->currentRow() >= 0 && tabla->currentRow() < tabla->rowCount() - 1) {
                tabla->removeRow(tabla->currentRow());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
