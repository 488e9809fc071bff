/*
 * Fills the sales window's header controls from a CabeceraVenta, finding each control by its
 * object name among the window's children. Small lambdas choose the control's class and how a
 * value is shown: codes, amounts formatted to a number of decimals, combo items chosen by their
 * data, single-line texts, paragraphs and check boxes. The delivery address's fields are set
 * together in one loop over name and value pairs.
 */
#include "sales/ui/CabeceraEnPantalla.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/CabeceraVenta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void CabeceraEnPantalla::Mostrar(QWidget &ventana, const CabeceraVenta &c)
{
    const auto texto = [&ventana](const char *nombre, const QString &valor) {
        // findChild searches all of ventana's descendants, and its result is used directly, so
        // every name passed here must belong to a QLineEdit of the window.
        ventana.findChild<QLineEdit *>(QString::fromLatin1(nombre))->setText(valor);
    };
    // A code of 0 is an empty field.
    const auto codigo = [&texto](const char *nombre, qint64 valor) { texto(nombre, valor != 0 ? QString::number(valor) : QString()); };
    // Amounts go through clsUtilidades::FormatoNumero with 2 decimals unless a count is given; the
    // transport volume and weight pass 3.
    const auto importe = [&texto](const char *nombre, const QVariant &valor, int decimales = 2) {
        texto(nombre, clsUtilidades::FormatoNumero(valor, decimales));
    };
    const auto lista = [&ventana](const char *nombre) { return ventana.findChild<QComboBox *>(QString::fromLatin1(nombre)); };
    const auto dato = [&lista](const char *nombre, int valor) {
        QComboBox *combo = lista(nombre);
        // findData compares valor with each item's user data; when no item holds it (index -1) the
        // combo keeps its current selection, so a value missing from the list leaves the previous
        // one showing.
        const int indice = combo->findData(valor);
        if (indice >= 0)
            combo->setCurrentIndex(indice);
    };
    const auto parrafo = [&ventana](const char *nombre, const QString &valor) {
        ventana.findChild<QPlainTextEdit *>(QString::fromLatin1(nombre))->setPlainText(valor);
    };
    const auto marca = [&ventana](const char *nombre, bool valor) { ventana.findChild<QCheckBox *>(QString::fromLatin1(nombre))->setChecked(valor); };

    codigo("txtSerie", c.serie);
    dato("cboOp", c.tipo);
    // An invalid date shows an empty field; a valid one shows as two-digit day and month and
    // four-digit year, separated by slashes.
    texto("txtFecha", c.fecha.isValid() ? c.fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    codigo("txtAlmacen", c.almacen);
    codigo("txtAlmacenStock", c.almacenStock);
    codigo("txtCliente", c.cliente);
    codigo("txtAgente", c.agente);
    importe("txtAgente_ComV", QVariant::fromValue(c.agenteComV));
    importe("txtAgente_ComC", QVariant::fromValue(c.agenteComC));
    codigo("txtFormaPago", c.formaPago);
    importe("txtDto1", QVariant::fromValue(c.dto1));
    dato("cboTDto1", c.tDto1);
    importe("txtDto2", QVariant::fromValue(c.dto2));
    dato("cboTDto2", c.tDto2);
    importe("txtGDF", QVariant::fromValue(c.gdf));
    dato("cboTGDF", c.tGdf);
    // Portes is set by position, not by item data: c.portes is taken as the index, so the combo's
    // item order must follow the values.
    lista("cboPortes")->setCurrentIndex(c.portes);
    importe("txtVPortes", QVariant::fromValue(c.vPortes));
    dato("cboTPortes", c.tPortes);
    dato("cboTransportista", c.transportista);
    const DireccionEntrega &e = c.entrega;
    // Each pair names a QLineEdit and the delivery-address string it shows; all go through texto,
    // so an empty string clears its field.
    for (const auto &[nombre, valor] : {std::pair{"txtEnt_Nombre", e.nombre}, std::pair{"txtEnt_NombreComercial", e.nombreComercial},
                                        std::pair{"txtEnt_Direccion", e.direccion}, std::pair{"txtEnt_Cp", e.cp},
                                        std::pair{"txtEnt_Localidad", e.localidad}, std::pair{"txtEnt_Provincia", e.provincia},
                                        std::pair{"txtEnt_Telefono", e.telefono}, std::pair{"txtEnt_Fax", e.fax},
                                        std::pair{"txtEnt_Contacto", e.contacto}, std::pair{"txtEnt_Observ", e.observ},
                                        std::pair{"txtEnt_Nif", e.nif}})
        texto(nombre, valor);
    parrafo("txtObserv", c.observ);
    parrafo("txtObserv2", c.observ2);
    parrafo("txtObservOS", c.observSuministro);
    codigo("txtTranspBultos", c.transpBultos);
    importe("txtTranspVolumen", c.transpVolumen, 3);
    codigo("txtTranspPalets", c.transpPalets);
    importe("txtTranspPeso", c.transpPeso, 3);
    texto("txtInfoUbicacion", c.infoUbicacion);
    marca("chkRecogerenAlmacen", c.recogerEnAlmacen);
    marca("chkDevAlbaranFirmado", c.devAlbaranFirmado);
    codigo("txtPedido", c.pedidoCodigo);
    codigo("txtPrefactura", c.prefacturaCodigo);
    dato("cboImpuesto", c.codIgic);
    dato("cboTarifa", c.codTarifa);
    // The decorador goes through QString::number rather than codigo, so unlike the codes a 0 shows
    // as "0".
    texto("txtDecorador", QString::number(c.decorador));
    codigo("txtRefCliente", c.refCliente);
    importe("txtIncremento", QVariant::fromValue(c.porcIncremento));
}
