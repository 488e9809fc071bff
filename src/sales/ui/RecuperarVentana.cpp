/*
 * Brings stored documents into the sales window's document by three routes: the picker dialog, a
 * choice already made, and Enter in the reference field. Each route builds a fresh
 * RecuperacionDocumento from the session, the company's parameters and a shared price lookup. Each
 * calls m_mostrar afterwards so the window shows the loaded data. The first two routes are gated
 * by admite; the reference route refuses whenever the document already has lines.
 */
#include "sales/ui/RecuperarVentana.h"

#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "sales/documento/CicloDocumento.h"
#include "sales/consulta/ConsultaDocumentosVenta.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/ui/frmRecuperarDocumento.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

RecuperarVentana::RecuperarVentana(QWidget &ventana, Sesion &sesion, CicloDocumento &ciclo, std::function<bool(int)> aceptarCliente,
                                   std::function<void()> mostrar)
    : QObject(&ventana),
      m_ventana(ventana),
      m_sesion(sesion),
      m_ciclo(ciclo),
      m_aceptarCliente(std::move(aceptarCliente)),
      m_mostrar(std::move(mostrar)),
      m_precios(std::make_unique<DatosVentaArticulo>(sesion.Conexion, *sesion.cEmpresa))
{
}

RecuperarVentana::~RecuperarVentana() = default;

RecuperacionDocumento RecuperarVentana::recuperacion()
{
    const clsEmpresa &empresa = *m_sesion.cEmpresa;
    RecuperacionDocumento::Entorno entorno;
    // On failure the lookup returns an empty optional and copies its last error message into
    // error.
    entorno.consultar = [this](const ConsultaPrecio &consulta, QString &error) {
        std::optional<PrecioVenta> precio = m_precios->Consultar(consulta);
        if (!precio)
            error = m_precios->ultimoError();
        return precio;
    };
    entorno.decimales = empresa.DecimalesPvp();
    entorno.tipoSuministro = empresa.Parametro(QStringLiteral("Vtas_TipoSuministroDF")).toInt();
    entorno.dtoCabPermitido = empresa.Parametro(QStringLiteral("FactExt_DtoCabPermitido")).toInt();
    entorno.aceptarCliente = m_aceptarCliente;
    return RecuperacionDocumento(m_sesion.Conexion, empresa, *m_sesion.dialogos, entorno);
}

bool RecuperarVentana::admite()
{
    // A refusal happens only when the document already has lines and the company's
    // FactExt_VerificarTarifa parameter is on.
    if (m_ciclo.documento().lineas.isEmpty() || !m_sesion.cEmpresa->Parametro(QStringLiteral("FactExt_VerificarTarifa")).toBool())
        return true;
    m_sesion.dialogos->message(QStringLiteral("No se permite recuperar un documento si ya ha introducido líneas."),
                               QStringLiteral("¡ Atención !"), DialogIcon::Information);
    return false;
}

void RecuperarVentana::Recuperar()
{
    if (!admite())
        return;
    const clsEmpresa &empresa = *m_sesion.cEmpresa;
    DocumentoVenta &documento = m_ciclo.documento();
    const ConsultaDocumentosVenta lista(m_sesion.Conexion, empresa);
    frmRecuperarDocumento selector(lista, *m_sesion.dialogos, documento.tipoDoc, empresa.Parametro(QStringLiteral("UsuarioActual")).toInt(),
                                   m_ciclo.tablas().Codigo(), documento.cabecera.cliente, &m_ventana);
    const std::optional<EleccionRecuperacion> eleccion = selector.Elegir();
    // Closing the picker without a choice leaves the document untouched.
    if (!eleccion)
        return;
    RecuperacionDocumento recuperador = recuperacion();
    // A chosen XML file takes precedence over any listed documents.
    if (!eleccion->ficheroXml.isEmpty())
        recuperador.RecuperarXml(eleccion->ficheroXml, eleccion->opciones.modificando, documento, m_ciclo.tablas());
    else
        recuperador.Recuperar(eleccion->elegidos, eleccion->opciones, documento, m_ciclo.tablas());
    m_mostrar();
}

void RecuperarVentana::Recuperar(const DocumentoElegido &elegido)
{
    if (!admite())
        return;
    // A single document with default options.
    recuperacion().Recuperar({elegido}, {}, m_ciclo.documento(), m_ciclo.tablas());
    m_mostrar();
}

void RecuperarVentana::VigilarReferencia(QLineEdit *referencia)
{
    // Only one field is watched; a second call replaces the stored pointer.
    m_referencia = referencia;
    // Installed after the window's Enter-as-Tab, so it sees the key first and lets it move on.
    referencia->installEventFilter(this);
}

bool RecuperarVentana::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_referencia && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            cargarReferencia();
    }
    // The key is never consumed, so Enter still moves on to the next field as usual.
    return QObject::eventFilter(watched, event);
}

void RecuperarVentana::cargarReferencia()
{
    // Only operations that refer to another document, but the credit against an APA document;
    // and only into an empty document, so that a second Enter does not add the lines again.
    const QComboBox *operacion = m_ventana.findChild<QComboBox *>(QStringLiteral("cboOp"));
    DocumentoVenta &documento = m_ciclo.documento();
    // " 1234 " reads as 1234; text that is not a number reads as 0 and is refused.
    const qint64 referencia = m_referencia->text().trimmed().toLongLong();
    // Index 0 of the operation combo means no operation is chosen.
    if (operacion->currentIndex() <= 0 || operacion->currentData().toInt() == OperacionVenta::AbonoAPA || referencia <= 0
        || !documento.lineas.isEmpty())
        return;
    if (!m_sesion.dialogos->question(QStringLiteral("¿Desea intentar cargar el documento %1?").arg(referencia), QStringLiteral("¡ Atención !")))
        return;
    const QDate fecha = clsUtilidades::LeerFecha(m_ventana.findChild<QLineEdit *>(QStringLiteral("txtFecha"))->text().trimmed());
    // A series that is not a number reads as 0.
    const int serie = m_ventana.findChild<QLineEdit *>(QStringLiteral("txtSerie"))->text().trimmed().toInt();
    // The year comes from the date typed in the header, or the company's exercise when that date
    // is empty or invalid.
    recuperacion().RecuperarPorReferencia(fecha.isValid() ? fecha.year() : m_sesion.cEmpresa->Ejercicio(), serie, referencia, documento,
                                          m_ciclo.tablas());
    m_mostrar();
}
