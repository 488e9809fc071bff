/*
 * Keeps one table that pairs each header control's object name with its kind of control and a
 * pointer to the CabeceraVenta or DireccionEntrega member it shows, and drives both reading and
 * showing from it. The constructor binds each row to the window's control once and gives line
 * edits of numeric members their validator; leer and mostrar then walk those bindings, with
 * std::visit turning each member pointer into its typed field and ControlCampo converting between
 * control and value. sinControl lets a caller check a window against the table before building on
 * it.
 */
#include "sales/ui/CamposCabecera.h"

namespace {

using Control = CamposCabecera::Control;
using ControlCampo::deSuClase;

// Resolves a header member pointer on a header, const or not, so the same visit reads into a
// writable header and shows from a const one.
template <typename C, typename T>
auto &valorDe(C &cabecera, T CabeceraVenta::*miembro)
{
    return cabecera.*miembro;
}

// Delivery-address members are reached through cabecera.entrega; this overload is chosen because a
// DireccionEntrega member pointer does not match T CabeceraVenta::*.
template <typename C>
auto &valorDe(C &cabecera, QString DireccionEntrega::*miembro)
{
    return cabecera.entrega.*miembro;
}

void soloCifras(QWidget *control, const CamposCabecera::Miembro &miembro)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    // Only line edits get a validator; combos, check boxes and paragraphs are left as they are.
    if (!edit)
        return;
    // int and qint64 members take whole numbers only, Currency and double members take numbers in
    // general, and dates and strings get no validator.
    if (std::holds_alternative<int CabeceraVenta::*>(miembro) || std::holds_alternative<qint64 CabeceraVenta::*>(miembro))
        ControlCampo::soloEnteros(edit);
    else if (std::holds_alternative<Currency CabeceraVenta::*>(miembro) || std::holds_alternative<double CabeceraVenta::*>(miembro))
        ControlCampo::soloCifras(edit);
}

} // namespace

const QList<CamposCabecera::Campo> &CamposCabecera::tabla()
{
    using C = CabeceraVenta;
    using E = DireccionEntrega;
    // A function-local static, built on the first call and kept for the program's life; each
    // Enlace keeps a pointer to its row, which stays valid because the list is never changed
    // afterwards.
    static const QList<Campo> campos = {
        {"txtSerie", Control::Codigo, &C::serie},
        {"cboOp", Control::Dato, &C::tipo},
        {"txtFecha", Control::Fecha, &C::fecha},
        {"txtAlmacen", Control::Codigo, &C::almacen},
        {"txtAlmacenStock", Control::Codigo, &C::almacenStock},
        {"txtCliente", Control::Codigo, &C::cliente},
        {"txtAgente", Control::Codigo, &C::agente},
        {"txtAgente_ComV", Control::Importe, &C::agenteComV},
        {"txtAgente_ComC", Control::Importe, &C::agenteComC},
        {"txtFormaPago", Control::Codigo, &C::formaPago},
        {"txtDto1", Control::Importe, &C::dto1},
        {"cboTDto1", Control::Dato, &C::tDto1},
        {"txtDto2", Control::Importe, &C::dto2},
        {"cboTDto2", Control::Dato, &C::tDto2},
        {"txtGDF", Control::Importe, &C::gdf},
        {"cboTGDF", Control::Dato, &C::tGdf},
        {"cboPortes", Control::Indice, &C::portes},
        {"txtVPortes", Control::Importe, &C::vPortes},
        {"cboTPortes", Control::Dato, &C::tPortes},
        {"cboTransportista", Control::Dato, &C::transportista},
        {"txtEnt_Nombre", Control::Texto, &E::nombre},
        {"txtEnt_NombreComercial", Control::Texto, &E::nombreComercial},
        {"txtEnt_Direccion", Control::Texto, &E::direccion},
        {"txtEnt_Cp", Control::Texto, &E::cp},
        {"txtEnt_Localidad", Control::Texto, &E::localidad},
        {"txtEnt_Provincia", Control::Texto, &E::provincia},
        {"txtEnt_Telefono", Control::Texto, &E::telefono},
        {"txtEnt_Fax", Control::Texto, &E::fax},
        {"txtEnt_Contacto", Control::Texto, &E::contacto},
        {"txtEnt_Observ", Control::Texto, &E::observ},
        {"txtEnt_Nif", Control::Texto, &E::nif},
        {"txtObserv", Control::Parrafo, &C::observ},
        {"txtObserv2", Control::Parrafo, &C::observ2},
        {"txtObservOS", Control::Parrafo, &C::observSuministro},
        {"txtTranspBultos", Control::Codigo, &C::transpBultos},
        {"txtTranspVolumen", Control::Medida, &C::transpVolumen},
        {"txtTranspPalets", Control::Codigo, &C::transpPalets},
        {"txtTranspPeso", Control::Medida, &C::transpPeso},
        {"txtInfoUbicacion", Control::Texto, &C::infoUbicacion},
        {"chkRecogerenAlmacen", Control::Marca, &C::recogerEnAlmacen},
        {"chkDevAlbaranFirmado", Control::Marca, &C::devAlbaranFirmado},
        {"txtPedido", Control::Codigo, &C::pedidoCodigo},
        {"txtPrefactura", Control::Codigo, &C::prefacturaCodigo},
        {"cboImpuesto", Control::Dato, &C::codIgic},
        {"cboTarifa", Control::Dato, &C::codTarifa},
        {"txtDecorador", Control::Numero, &C::decorador},
        {"txtRefCliente", Control::Codigo, &C::refCliente},
        {"txtIncremento", Control::Importe, &C::porcIncremento},
    };
    return campos;
}

QStringList CamposCabecera::sinControl(const QWidget &ventana)
{
    QStringList faltan;
    for (const Campo &campo : tabla()) {
        const QString nombre = QString::fromLatin1(campo.nombre);
        // deSuClase receives the control found, or null when no child has that name, and the name
        // is listed whenever it answers false.
        if (!deSuClase(ventana.findChild<QWidget *>(nombre), campo.control))
            faltan << nombre;
    }
    return faltan;
}

CamposCabecera::CamposCabecera(const QWidget &ventana)
{
    for (const Campo &campo : tabla()) {
        auto *control = ventana.findChild<QWidget *>(QString::fromLatin1(campo.nombre));
        // Q_ASSERT_X does nothing outside debug builds, so there a control that is missing or of
        // another class is bound as it is; sinControl reports such names beforehand.
        Q_ASSERT_X(deSuClase(control, campo.control), "CamposCabecera", campo.nombre);
        soloCifras(control, campo.miembro);
        m_enlaces.append({control, &campo});
    }
}

CabeceraVenta CamposCabecera::leer() const
{
    CabeceraVenta cabecera;
    // Starts from a default CabeceraVenta, so its members with no row in the table keep their
    // default values.
    for (const Enlace &enlace : m_enlaces)
        std::visit([&](auto miembro) { ControlCampo::leer(valorDe(cabecera, miembro), enlace.control, enlace.campo->control); },
                   enlace.campo->miembro);
    return cabecera;
}

void CamposCabecera::mostrar(const CabeceraVenta &cabecera) const
{
    for (const Enlace &enlace : m_enlaces)
        mostrarCampo(enlace, cabecera);
}

void CamposCabecera::mostrar(const CabeceraVenta &cabecera, const QList<Miembro> &miembros) const
{
    // The variant comparison matches the same alternative holding the same member pointer; every
    // row bound to a given member is shown.
    for (const Enlace &enlace : m_enlaces)
        if (miembros.contains(enlace.campo->miembro))
            mostrarCampo(enlace, cabecera);
}

void CamposCabecera::mostrarCampo(const Enlace &enlace, const CabeceraVenta &cabecera)
{
    // The visit picks the typed member, and ControlCampo::mostrar writes it into the control in
    // the way its kind requires.
    std::visit([&](auto miembro) { ControlCampo::mostrar(enlace.control, enlace.campo->control, valorDe(cabecera, miembro)); }, enlace.campo->miembro);
}
