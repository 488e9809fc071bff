/*
 * Lets the clerk pick sales documents to bring back into the sales window, or pick a document file
 * instead, together with the quantity and price options. The constructor fills the origin combo
 * and runs a first search, so the list is filled on opening. buscar refills m_documentos from
 * ConsultaDocumentosVenta and rebuilds the grid from it in the same order, so a grid row number
 * indexes m_documentos directly. aceptar and elegirFichero store the result in m_eleccion and
 * close the dialog. Elegir runs the dialog modally and returns that result.
 */
#include "sales/ui/frmRecuperarDocumento.h"

#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "platform/ui/BotonesAceptarCancelar.h"
#include "platform/ui/Nombrado.h"
#include "printing/ui/MenuRejilla.h"
#include "sales/documento/TiposDocumento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// There is one header text per grid column. The grid's column count is taken from this list, so
// buscar's seven texts per row must match it.
const QStringList Columnas{QStringLiteral("Ejercicio"), QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Fecha"),
                           QStringLiteral("Cliente"), QStringLiteral("Nombre"), QStringLiteral("Importe")};

} // namespace

frmRecuperarDocumento::frmRecuperarDocumento(const ConsultaDocumentosVenta &lista, DialogService &dialogos, int tipoDoc, int usuario,
                                             qint64 codigoVentana, int cliente, QWidget *parent)
    : QDialog(parent), m_lista(lista), m_dialogos(dialogos), m_tipoDoc(tipoDoc), m_usuario(usuario), m_codigoVentana(codigoVentana)
{
    setObjectName(QStringLiteral("frmRecuperarDocumento"));
    setWindowTitle(QStringLiteral("Recuperar documento"));

    m_cboOrigen = nombrado(new QComboBox, "cboOrigen");
    // The held-documents entry always comes first, with EnEspera (0) as its data. Each other entry
    // carries a type's TipoDoc, and only types whose family exists are offered.
    m_cboOrigen->addItem(QStringLiteral("Documentos en espera"), EnEspera);
    for (const TipoDocumento &tipo : TiposDocumento::Todos())
        if (tipo.familia.existe())
            m_cboOrigen->addItem(tipo.caption, tipo.tipoDoc);
    // The window's own type is proposed. findData answers -1 when that type is not offered, and
    // max turns this into index 0, the held documents.
    m_cboOrigen->setCurrentIndex(std::max(0, m_cboOrigen->findData(tipoDoc)));
    // A customer of 0 or less leaves the filter blank rather than showing a number.
    m_txtCliente = nombrado(new QLineEdit(cliente > 0 ? QString::number(cliente) : QString()), "txtCliente");
    m_txtSerie = nombrado(new QLineEdit, "txtSerie");
    m_txtDesde = nombrado(new QLineEdit, "txtDesde");
    m_txtHasta = nombrado(new QLineEdit, "txtHasta");
    auto *buscar = nombrado(new QPushButton(QStringLiteral("&Buscar")), "cmdBuscar");
    auto *filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Origen:")), 0, 0);
    filtros->addWidget(m_cboOrigen, 0, 1, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Cliente:")), 1, 0);
    filtros->addWidget(m_txtCliente, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Serie:")), 1, 2);
    filtros->addWidget(m_txtSerie, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Desde:")), 2, 0);
    filtros->addWidget(m_txtDesde, 2, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Hasta:")), 2, 2);
    filtros->addWidget(m_txtHasta, 2, 3);
    filtros->addWidget(buscar, 2, 4);

    m_lstDocumentos = nombrado(new QTableWidget(0, int(Columnas.size())), "lstDocumentos");
    m_lstDocumentos->setHorizontalHeaderLabels(Columnas);
    m_lstDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several documents be chosen together with Ctrl or Shift.
    m_lstDocumentos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstDocumentos->verticalHeader()->hide();
    m_lstDocumentos->horizontalHeader()->setStretchLastSection(true);
    MenuRejilla::instalar(m_lstDocumentos, m_dialogos, lista.empresa(), QStringLiteral("Documentos"));

    m_chkNegar = nombrado(new QCheckBox(QStringLiteral("&Negar cantidades")), "chkNegar");
    m_chkPrecios = nombrado(new QCheckBox(QStringLiteral("&Precios actuales")), "chkPrecios");
    auto *fichero = nombrado(new QPushButton(QStringLiteral("Fichero &XML...")), "cmdFicheroXml");
    auto *opciones = new QHBoxLayout;
    opciones->addWidget(m_chkNegar);
    opciones->addWidget(m_chkPrecios);
    opciones->addStretch();
    opciones->addWidget(fichero);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(m_lstDocumentos, 1);
    layout->addLayout(opciones);
    layout->addWidget(new BotonesAceptarCancelar(this, [this] { aceptar(); }, [this] { reject(); }));
    resize(760, 420);

    // activated fires only on a user's choice, so the setCurrentIndex above does not trigger a
    // search; the explicit call at the end of the constructor does.
    connect(m_cboOrigen, &QComboBox::activated, this, &frmRecuperarDocumento::buscar);
    connect(buscar, &QPushButton::clicked, this, &frmRecuperarDocumento::buscar);
    connect(fichero, &QPushButton::clicked, this, &frmRecuperarDocumento::elegirFichero);
    connect(m_lstDocumentos, &QTableWidget::cellDoubleClicked, this, &frmRecuperarDocumento::aceptar);
    // The first search runs with the proposed origin and customer, once every widget exists.
    this->buscar();
}

std::optional<EleccionRecuperacion> frmRecuperarDocumento::Elegir()
{
    // Cleared before each showing, so a dialog that is cancelled after an earlier choice returns
    // nothing.
    m_eleccion.reset();
    // exec blocks until aceptar or elegirFichero accepts, or the clerk cancels. Only those two
    // methods set m_eleccion.
    exec();
    return m_eleccion;
}

OpcionesRecuperacion frmRecuperarDocumento::opciones() const
{
    OpcionesRecuperacion opciones;
    opciones.negar = m_chkNegar->isChecked();
    opciones.preciosActuales = m_chkPrecios->isChecked();
    return opciones;
}

void frmRecuperarDocumento::buscar()
{
    // This is the combo item's data, so it is either EnEspera or a TipoDoc.
    const int origen = m_cboOrigen->currentData().toInt();
    // Held documents are the user's: the filters do not apply to them.
    for (QLineEdit *filtro : {m_txtCliente, m_txtSerie, m_txtDesde, m_txtHasta})
        filtro->setEnabled(origen != EnEspera);
    // The grid is emptied before the query, so after a failure it shows no rows from the previous
    // search.
    m_lstDocumentos->setRowCount(0);
    try {
        if (origen == EnEspera) {
            // Held documents are looked up only by the window's type, user and working code.
            m_documentos = m_lista.EnEspera(m_tipoDoc, m_usuario, m_codigoVentana);
        } else {
            FiltroDocumentos filtro;
            filtro.tipoDoc = origen;
            // Blank or non-numeric customer or series text becomes 0 through toInt.
            filtro.cliente = m_txtCliente->text().trimmed().toInt();
            filtro.serie = m_txtSerie->text().trimmed().toInt();
            filtro.desde = clsUtilidades::LeerFecha(m_txtDesde->text().trimmed());
            filtro.hasta = clsUtilidades::LeerFecha(m_txtHasta->text().trimmed());
            m_documentos = m_lista.Definitivos(filtro);
        }
    } catch (const DatabaseError &error) {
        // After a database error the list is emptied as well, so the grid and m_documentos stay in
        // step.
        m_documentos.clear();
        m_dialogos.critical(error.message(), QStringLiteral("¡ Atención !"));
    }
    // The row count is set once and then each row is filled, which binds grid row i to
    // m_documentos at i.
    m_lstDocumentos->setRowCount(int(m_documentos.size()));
    for (int fila = 0; fila < m_documentos.size(); ++fila) {
        const DocumentoListado &d = m_documentos.at(fila);
        // Held documents leave the year and series blank. Every row shows the number, the date as
        // dd/MM/yyyy, the customer, the name and the amount with two decimals.
        const QStringList textos{d.clave.enEspera ? QString() : QString::number(d.clave.ejercicio),
                                 d.clave.enEspera ? QString() : QString::number(d.clave.serie),
                                 QString::number(d.clave.codigo),
                                 d.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                 QString::number(d.cliente),
                                 d.nombreCliente,
                                 clsUtilidades::FormatoNumero(QVariant::fromValue(d.importe), 2)};
        for (int columna = 0; columna < textos.size(); ++columna)
            m_lstDocumentos->setItem(fila, columna, new QTableWidgetItem(textos.at(columna)));
    }
    // The first document is preselected, so accepting at once takes it.
    if (!m_documentos.isEmpty())
        m_lstDocumentos->selectRow(0);
}

void frmRecuperarDocumento::aceptar()
{
    QList<int> filas;
    // With whole-row selection, selectedRows gives one index per selected row.
    for (const QModelIndex &indice : m_lstDocumentos->selectionModel()->selectedRows())
        filas << indice.row();
    // With nothing selected, the clerk is told and the dialog stays open.
    if (filas.isEmpty()) {
        m_dialogos.message(QStringLiteral("Elija al menos un documento."), QStringLiteral("¡ Atención !"), DialogIcon::Information);
        return;
    }
    // Sorting puts the chosen documents in grid order, whatever order they were clicked in. For
    // example, rows clicked as 4, 1, 2 are taken as 1, 2, 4.
    std::sort(filas.begin(), filas.end());
    EleccionRecuperacion eleccion;
    for (int fila : filas)
        eleccion.elegidos << m_documentos.at(fila).clave;
    eleccion.opciones = opciones();
    m_eleccion = eleccion;
    accept();
}

void frmRecuperarDocumento::elegirFichero()
{
    const QString ruta = m_dialogos.openFileName(QStringLiteral("Documento en XML"), QString(), QStringLiteral("XML (*.xml)"));
    // An empty path means the file dialog was cancelled, and the picker then stays open.
    if (ruta.isEmpty())
        return;
    // A file choice carries no documents, only the options and the path.
    m_eleccion = EleccionRecuperacion{{}, opciones(), ruta};
    accept();
}
