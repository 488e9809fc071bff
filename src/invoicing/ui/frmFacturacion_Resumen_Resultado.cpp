/*
 * Shows the outcome of a generation run: a message chosen from the result, the totals, and one
 * table per list (invoices, skipped notes, not printed), each over ModeloResumenFacturacion.
 * MenuRejilla adds its actions to each table, and the Preview, Print and Export buttons trigger
 * the action of that name on the table of the current tab.
 */
#include "invoicing/ui/frmFacturacion_Resumen_Resultado.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "invoicing/MensajesFacturacion.h"
#include "invoicing/ModeloResumenFacturacion.h"
#include "printing/ui/MenuRejilla.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fits a 1024×768 screen with the desktop's panels around it.
constexpr QSize Tamano(940, 600);

// A complete run gets the finished message. Otherwise cancelled is told apart from finished with
// skipped notes.
QString mensaje(const GeneracionFacturas::Resultado &resultado)
{
    if (resultado.completa())
        return MensajesFacturacion::Terminada;
    return resultado.cancelada ? MensajesFacturacion::Cancelada : MensajesFacturacion::TerminadaConOmisiones;
}

} // namespace

frmFacturacion_Resumen_Resultado::frmFacturacion_Resumen_Resultado(const GeneracionFacturas::Resultado &resultado,
                                                                   const clsEmpresa &empresa, DialogService &dialogos, QDate hoy,
                                                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFacturacion_Resumen_Resultado"));
    setWindowTitle(MensajesFacturacion::Titulo);
    auto *texto = new QLabel(mensaje(resultado), this);
    texto->setObjectName(QStringLiteral("lblMensaje"));
    texto->setWordWrap(true);
    // The invoice count is the size of the result's invoice list, and the amount is formatted with
    // two decimals.
    auto *totales = new QLabel(QStringLiteral("Facturas: %1    Albaranes: %2    Importe: %3")
                                   .arg(resultado.facturas.size())
                                   .arg(resultado.albaranes)
                                   .arg(clsUtilidades::FormatoNumero(QVariant::fromValue(resultado.importe), 2)),
                               this);
    totales->setObjectName(QStringLiteral("lblTotales"));

    m_fichas = new QTabWidget(this);
    m_fichas->setObjectName(QStringLiteral("tabResultado"));
    using Lista = ModeloResumenFacturacion::Lista;
    const std::pair<Lista, const char *> listas[]{{Lista::Facturas, "vsFacturas"}, {Lista::Omitidas, "vsOmitidas"}, {Lista::SinImprimir, "vsSinImprimir"}};
    for (const auto &[lista, nombre] : listas) {
        auto *rejilla = new QTableView(m_fichas);
        rejilla->setObjectName(QString::fromLatin1(nombre));
        auto *modelo = new ModeloResumenFacturacion(lista, resultado, rejilla);
        rejilla->setModel(modelo);
        rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
        rejilla->verticalHeader()->hide();
        rejilla->resizeColumnsToContents();
        // The wide column takes whatever width the others leave.
        rejilla->horizontalHeader()->setSectionResizeMode(ModeloResumenFacturacion::ColumnaAncha, QHeaderView::Stretch);
        CRPrintGrid ajustes;
        ajustes.Titulo = ModeloResumenFacturacion::Titulo(lista);
        // The printed grid carries the outcome message as its criterion.
        ajustes.Criterio = texto->text();
        ajustes.Empresa_Codigo = empresa.Codigo();
        ajustes.Empresa_Nombre = empresa.Nombre();
        ajustes.Empresa_Ruta = empresa.Ruta();
        // The menu's actions are children of the table, so accion can find them by name.
        MenuRejilla::instalar(rejilla, dialogos, ajustes, hoy);
        // Each tab's title shows its row count.
        m_fichas->addTab(rejilla, QStringLiteral("%1 (%2)").arg(ModeloResumenFacturacion::Titulo(lista)).arg(modelo->rowCount()));
    }
    // The first list with something to read.
    for (int ficha = 0; ficha < m_fichas->count(); ++ficha) {
        // When every list is empty, the first tab stays current.
        if (static_cast<QTableView *>(m_fichas->widget(ficha))->model()->rowCount() > 0) {
            m_fichas->setCurrentIndex(ficha);
            break;
        }
    }

    auto *botones = new QDialogButtonBox(this);
    const auto boton = [&](const char *nombre, const QString &titulo, auto alPulsar) {
        QPushButton *b = botones->addButton(titulo, QDialogButtonBox::ActionRole);
        b->setObjectName(QString::fromLatin1(nombre));
        // With no auto-default, Enter goes to Cerrar, the only default button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, alPulsar);
    };
    boton("cmdVistaPrevia", QStringLiteral("&Vista previa"), [this] { accion("actVistaPrevia"); });
    boton("cmdImprimir", QStringLiteral("&Imprimir"), [this] { accion("actImprimir"); });
    boton("cmdExportar", QStringLiteral("&Exportar..."), [this] { accion("actExportar"); });
    QPushButton *cerrar = botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::AcceptRole);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cerrar->setDefault(true);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(texto);
    principal->addWidget(totales);
    principal->addWidget(m_fichas, 1);
    principal->addWidget(botones);
    resize(Tamano);
}

// Triggers the named action of the table in the current tab; if the table has no such action,
// nothing happens.
void frmFacturacion_Resumen_Resultado::accion(const char *nombre)
{
    if (auto *accion = m_fichas->currentWidget()->findChild<QAction *>(QString::fromLatin1(nombre)))
        accion->trigger();
}
