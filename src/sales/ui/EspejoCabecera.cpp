#include "sales/ui/EspejoCabecera.h"

#include "sales/CabeceraVenta.h"
#include "sales/CicloDocumento.h"
#include "components/utilities/clsUtilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

bool EspejoCabecera::actualizar()
{
    return m_ciclo.actualizarCabecera(leer());
}

bool EspejoCabecera::espera()
{
    return m_ciclo.espera(leer());
}

CabeceraVenta EspejoCabecera::leer() const
{
    const auto texto = [this](const char *nombre) { return m_ventana.findChild<QLineEdit *>(QString::fromLatin1(nombre))->text().trimmed(); };
    const auto entero = [&texto](const char *nombre) { return texto(nombre).toInt(); };
    const auto importe = [&texto](const char *nombre) { return clsUtilidades::LeerNumero(texto(nombre)); };
    const auto lista = [this](const char *nombre) { return m_ventana.findChild<QComboBox *>(QString::fromLatin1(nombre)); };
    const auto dato = [&lista](const char *nombre) { return lista(nombre)->currentData().toInt(); };
    const auto parrafo = [this](const char *nombre) { return m_ventana.findChild<QPlainTextEdit *>(QString::fromLatin1(nombre))->toPlainText(); };
    const auto marca = [this](const char *nombre) { return m_ventana.findChild<QCheckBox *>(QString::fromLatin1(nombre))->isChecked(); };

    CabeceraVenta c;
    c.serie = entero("txtSerie");
    c.tipo = dato("cboOp");
    c.fecha = clsUtilidades::LeerFecha(texto("txtFecha"));
    c.almacen = entero("txtAlmacen");
    c.almacenStock = entero("txtAlmacenStock");
    c.cliente = entero("txtCliente");
    c.agente = entero("txtAgente");
    c.agenteComV = importe("txtAgente_ComV");
    c.agenteComC = importe("txtAgente_ComC");
    c.formaPago = entero("txtFormaPago");
    c.dto1 = importe("txtDto1");
    c.tDto1 = dato("cboTDto1");
    c.dto2 = importe("txtDto2");
    c.tDto2 = dato("cboTDto2");
    c.gdf = importe("txtGDF");
    c.tGdf = dato("cboTGDF");
    c.portes = lista("cboPortes")->currentIndex();
    c.vPortes = importe("txtVPortes");
    c.tPortes = dato("cboTPortes");
    c.transportista = dato("cboTransportista");
    c.entrega = {texto("txtEnt_Nombre"), texto("txtEnt_NombreComercial"), texto("txtEnt_Direccion"), texto("txtEnt_Cp"),
                 texto("txtEnt_Localidad"), texto("txtEnt_Provincia"), texto("txtEnt_Telefono"), texto("txtEnt_Fax"),
                 texto("txtEnt_Contacto"), texto("txtEnt_Observ"), texto("txtEnt_Nif")};
    c.observ = parrafo("txtObserv");
    c.observ2 = parrafo("txtObserv2");
    c.observSuministro = parrafo("txtObservOS");
    c.transpBultos = entero("txtTranspBultos");
    c.transpVolumen = importe("txtTranspVolumen").toDouble();
    c.transpPalets = entero("txtTranspPalets");
    c.transpPeso = importe("txtTranspPeso").toDouble();
    c.infoUbicacion = texto("txtInfoUbicacion");
    c.recogerEnAlmacen = marca("chkRecogerenAlmacen");
    c.devAlbaranFirmado = marca("chkDevAlbaranFirmado");
    c.pedidoCodigo = entero("txtPedido");
    c.prefacturaCodigo = entero("txtPrefactura");
    c.codIgic = dato("cboImpuesto");
    c.codTarifa = dato("cboTarifa");
    c.decorador = entero("txtDecorador");
    c.refCliente = texto("txtRefCliente").toLongLong();
    c.porcIncremento = importe("txtIncremento");
    return c;
}
