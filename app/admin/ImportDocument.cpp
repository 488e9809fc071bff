/*
 * Imports a sales document as a chain of checks, each of which throws Refusal when it rejects. run
 * catches Refusal, CurrencyError and DatabaseError and turns each into a Result carrying the
 * ConsoleDialogs' messages with the reason last. First it reads the XML, checks the kind and
 * operation, loads the lowest-coded company, and builds a Sesion around the console dialogs. Next
 * it validates the date, warehouse and customer, and prices the lines through
 * RecuperacionDocumento. Then, inside one transaction, each line is typed into the working tables
 * and the document is confirmed through ConfirmacionVenta. The transaction is committed only once
 * NoWindow has received the stored result.
 */
#include "admin/ImportDocument.h"

#include "admin/ConsoleDialogs.h"
#include "admin/ConsolePickers.h"
#include "components/accounting/clsSaldoContable.h"
#include "components/catalogue/DatosVentaArticulo.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/types/CurrencyError.h"
#include "sales/cabecera/AlmacenesFacturacion.h"
#include "sales/cabecera/ClienteVenta.h"
#include "sales/grabacion/ConfirmacionVenta.h"
#include "sales/recuperacion/DocumentoXml.h"
#include "sales/lineas/EntradaLinea.h"
#include "sales/lineas/ExistenciasLinea.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/cabecera/ImportesCabecera.h"
#include "sales/documento/ParametrosFacturacion.h"
#include "sales/recuperacion/RecuperacionDocumento.h"
#include "sales/impuestos/RegimenDocumento.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/cabecera/ReglasFecha.h"
#include "sales/cabecera/SelectorDireccionEntrega.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/grabacion/VentanaConfirmacion.h"

namespace {

// A refusal: its message is the last of the result's. A failure is one the database caused, not
// the file or the options.
struct Refusal
{
    // Becomes the last entry of Result.messages.
    QString message;
    // Copied into Result.failed.
    bool failure = false;
};

// A refusal caused by the file or the options: failure stays false.
void refuseIf(bool refused, const QString &message)
{
    if (refused)
        throw Refusal{message};
}

// A step whose refusal follows an error box the core showed failed with the database.
void refuseIf(bool refused, const QString &message, const ConsoleDialogs &dialogs)
{
    // Counts every error box shown since the dialogs were created, not only those of this step.
    if (refused)
        throw Refusal{message, dialogs.errors() > 0};
}

// Nobody is there to choose a delivery address: the customer's own data stand.
class NoAddressChosen : public SelectorDireccionEntrega
{
public:
    // Answering std::nullopt for every customer keeps the customer's own delivery data.
    std::optional<DireccionCliente> Elegir(const Cliente &, const QList<DireccionCliente> &) override { return std::nullopt; }
};

// Confirming without a window: nothing to paint or focus; what was stored is kept, and nothing printed.
class NoWindow : public VentanaConfirmacion
{
public:
    void resaltarFilas(const QList<int> &) override {}
    void marcarSinLote(const QList<int> &) override {}
    void marcarFaltas(const QList<int> &) override {}
    void seleccionarPestana(int) override {}
    void enfocar(ReaccionGrabacion::Foco) override {}
    void habilitarBotones(ReaccionGrabacion::Botones) override {}
    void nuevoDocumento() override {}
    // ConfirmacionVenta's print call is where the stored result arrives; run treats an empty
    // stored as a refusal.
    void imprimir(const ResultadoGrabacion &guardado) override { stored = guardado; }

    std::optional<ResultadoGrabacion> stored;
};

// The header data choosing the customer proposes, as the sales window copies them into its fields.
void takeCustomer(const DatosClienteCabecera &datos, CabeceraVenta &cabecera)
{
    const DatosEntrega &entrega = datos.entrega;
    DireccionEntrega &destino = cabecera.entrega;
    destino.nombre = entrega.nombre;
    destino.nombreComercial = entrega.nombreComercial;
    destino.direccion = entrega.direccion;
    destino.cp = entrega.cp;
    destino.localidad = entrega.localidad;
    destino.provincia = entrega.provincia;
    destino.telefono = entrega.telefono;
    destino.fax = entrega.fax;
    destino.contacto = entrega.contacto;
    destino.nif = entrega.nif;
    // Optional fields overwrite the header only when the customer has them; otherwise the header
    // keeps its current values.
    if (datos.observaciones)
        cabecera.observ = *datos.observaciones;
    // A fixed tax type of 0 means none is fixed, so the stipulated type is used.
    cabecera.codIgic = datos.tipoImpuestoFijo != 0 ? datos.tipoImpuestoFijo : RegimenImpuesto::TipoEstipulado;
    if (datos.dto1)
        cabecera.dto1 = *datos.dto1;
    if (datos.dto2)
        cabecera.dto2 = *datos.dto2;
    cabecera.formaPago = datos.formaPago;
    cabecera.agente = datos.agente;
    cabecera.agenteComV = datos.comisionVenta;
    cabecera.agenteComC = datos.comisionCobro;
    if (datos.serie)
        cabecera.serie = datos.serie->codigo;
    cabecera.portes = datos.portes;
}

// A header percent is a share of the document: between 0 and all of it.
constexpr int FullPercent = 100;

// First refuses text the field rejected. Then, only for the percent kind, refuses values outside 0
// to 100.00 (FullPercent times Scale as raw units). 120 % is refused, 100 % passes, and amounts of
// the amount kind are not bounded here.
void checkPercent(const QString &name, Currency value, const ImportesCabecera::Resultado &taken)
{
    refuseIf(!taken.aceptado, taken.mensaje);
    refuseIf(taken.tipo == TipoImporte::Porcentaje && (value < Currency() || value > Currency::fromRaw(FullPercent * Currency::Scale)),
             QStringLiteral("%1 de la cabecera (%2 %) debe estar entre 0 y %3 %.").arg(name, value.toString()).arg(FullPercent));
}

// Header discounts and expenses as the header's fields take them, each with the kind the field gives it.
void takeHeaderAmounts(CabeceraVenta &cabecera, const ParametrosFacturacion &parametros)
{
    // Discounts are checked against the permission and maximum header percent from the parameters;
    // expenses go through the static gastos without them.
    const ImportesCabecera importes(parametros.dtoCabPermitido, parametros.maxDtoPCab);
    // Each tuple holds a copy of the value and a pointer to its kind field, so the kind the field
    // accepted is written back. A zero discount is skipped and its kind left alone.
    for (const auto &[nombre, valor, tipo] : {std::tuple{QStringLiteral("El descuento 1"), cabecera.dto1, &cabecera.tDto1},
                                              std::tuple{QStringLiteral("El descuento 2"), cabecera.dto2, &cabecera.tDto2}}) {
        if (valor.isZero())
            continue;
        // The value passes through its text form, as a typed field would receive it.
        const ImportesCabecera::Resultado resultado = importes.descuento(valor.toString(), TipoImporte(*tipo));
        checkPercent(nombre, valor, resultado);
        *tipo = int(resultado.tipo);
    }
    if (!cabecera.gdf.isZero()) {
        const ImportesCabecera::Resultado resultado = ImportesCabecera::gastos(cabecera.gdf.toString(), TipoImporte(cabecera.tGdf));
        checkPercent(QStringLiteral("Los gastos financieros"), cabecera.gdf, resultado);
        cabecera.tGdf = int(resultado.tipo);
    }
}

// A return: the quantity taken back, given the operation's sign.
bool isReturn(const LineaVenta &linea, int operacion)
{
    // For a sale, negative units are a return. For any other operation the sign is flipped, so +2
    // units is a return and -2 is not.
    return (operacion == OperacionVenta::Venta ? linea.unidades : -linea.unidades) < Currency();
}

QString describe(const LineaVenta &linea, int numero)
{
    return QStringLiteral("La línea %1 (%2) no se admite.").arg(numero).arg(linea.descripcion);
}

// Nothing stored: what the checks said, the reason last.
ImportDocument::Result refused(const ConsoleDialogs &dialogs, const QString &reason)
{
    // The reason is appended unless the dialogs already ended with that same message, so it never
    // shows twice.
    ImportDocument::Result result;
    result.messages = dialogs.messages();
    if (result.messages.isEmpty() || result.messages.constLast() != reason)
        result.messages << reason;
    return result;
}

} // namespace

ImportDocument::ImportDocument(Connection main, Connection accounting, const Clock &clock)
    : m_main(std::move(main)), m_accounting(std::move(accounting)), m_clock(clock)
{
}

ImportDocument::Result ImportDocument::run(const Request &request) const
{
    Result result;
    ConsoleDialogs dialogs;
    try {
        QString error;
        // Leer fills error with the reason when it gives no document.
        const std::optional<DocumentoXml> xml = DocumentoXml::Leer(request.file, error);
        refuseIf(!xml, QStringLiteral("Error al leer fichero Articulos en XML: ") + error);
        const TipoDocumento *tipo = TiposDocumento::Buscar(request.kind);
        // The kind must be known and its family must exist; then the requested operation must be
        // one of that kind's operations.
        refuseIf(!tipo || !tipo->familia.existe(), QStringLiteral("Los documentos de tipo %1 no se graban.").arg(request.kind));
        refuseIf(std::none_of(tipo->operaciones.cbegin(), tipo->operaciones.cend(),
                              [&](const Operacion &operacion) { return operacion.tipo == request.operation; }),
                 QStringLiteral("Los documentos de tipo %1 no tienen la operación %2.").arg(request.kind).arg(request.operation));

        // Always the lowest-coded company; a null answer means the table is empty.
        const QVariant company = m_main.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas"));
        refuseIf(company.isNull(), QStringLiteral("La base de datos no tiene ninguna empresa."));
        clsEmpresa empresa(m_main, m_clock);
        empresa.setCodigo(company.toInt());
        // A company that cannot be loaded is counted as a database failure.
        if (!empresa.Cargar())
            throw Refusal{empresa.ultimoError(), true};
        empresa.setParametro(QStringLiteral("UsuarioActual"), clsUsuario::SinUsuario);

        Sesion sesion;
        sesion.Conexion = m_main;
        sesion.ConexionCont = m_accounting;
        // The same company serves both the main and the accounting side of the session.
        sesion.cEmpresa = &empresa;
        sesion.cEmpCont = &empresa;
        sesion.reloj = &m_clock;
        sesion.dialogos = &dialogs;
        clsSaldoContable saldos(m_accounting, empresa);
        NoAddressChosen direcciones;
        ClienteVenta clientes(sesion, saldos, direcciones);
        const ParametrosFacturacion parametros = ParametrosFacturacion::leer(empresa, request.kind);

        DocumentoVenta documento;
        documento.tipoDoc = request.kind;
        CabeceraVenta &cabecera = documento.cabecera;
        // The requested date, or today, is handed to ReglasFecha as dd/MM/yyyy text, as the
        // window's field would give it. The header then takes the text the rules answer, not the
        // input.
        const ReglasFecha::Resultado fecha
            = ReglasFecha(m_main, empresa.Codigo(), m_clock, ReglasFecha::leer(empresa, request.kind))
                  .validar((request.date.isValid() ? request.date : m_clock.today()).toString(QStringLiteral("dd/MM/yyyy")));
        refuseIf(!fecha.validacion.aceptada, fecha.validacion.mensaje);
        cabecera.fecha = clsUtilidades::LeerFecha(fecha.texto);
        AlmacenesFacturacion almacenes(m_main, empresa);
        // A warehouse above 0 is used as given, otherwise the company's. Stock is taken from that
        // same warehouse.
        cabecera.almacen = request.warehouse > 0 ? request.warehouse : empresa.Almacen();
        const Validacion almacen = almacenes.validarAlmacen(cabecera.almacen);
        refuseIf(!almacen.aceptada, almacen.mensaje);
        cabecera.almacenStock = cabecera.almacen;

        const DocumentoCliente paraCliente{.tipoDoc = request.kind, .fecha = cabecera.fecha};
        // A customer code of 0 or below is refused without consulting Validar_Cliente. A
        // Validar_Cliente refusal counts as a database failure if error boxes were shown.
        refuseIf(request.customer <= 0 || !clientes.Validar_Cliente(request.customer, paraCliente),
                 QStringLiteral("El cliente %1 no se acepta para este documento.").arg(request.customer), dialogs);
        cabecera.cliente = request.customer;
        takeCustomer(clientes.Cabecera(), cabecera);
        cabecera.tipo = request.operation;

        // The lines as the file gives them, priced by the file and completed by the look-up.
        DatosVentaArticulo precios(m_main, empresa);
        RecuperacionDocumento::Entorno entorno;
        entorno.consultar = [&precios](const ConsultaPrecio &consulta, QString &fallo) {
            std::optional<PrecioVenta> precio = precios.Consultar(consulta);
            if (!precio)
                fallo = precios.ultimoError();
            return precio;
        };
        // The customer's own number of decimals, when set, wins over the company's price decimals.
        entorno.decimales = clientes.Cabecera().decimales.value_or(empresa.DecimalesPvp());
        entorno.tipoSuministro = empresa.Parametro(QStringLiteral("Vtas_TipoSuministroDF")).toInt();
        entorno.dtoCabPermitido = parametros.dtoCabPermitido;
        RecuperacionDocumento recuperacion(m_main, empresa, dialogs, entorno);
        QStringList noEncontrados;
        // The file's lines are priced here. Any entry in noEncontrados, or a document without
        // lines, refuses the import.
        std::optional<DocumentoVenta> conFichero = recuperacion.ConXml(*xml, false, documento, noEncontrados, error);
        refuseIf(!conFichero, error);
        refuseIf(!noEncontrados.isEmpty(), RecuperacionDocumento::MensajeNoEncontrados(*xml, noEncontrados));
        refuseIf(conFichero->lineas.isEmpty(), QStringLiteral("El fichero no tiene ninguna línea."));
        // Header amounts are checked before the transaction begins.
        takeHeaderAmounts(conFichero->cabecera, parametros);

        // Typed line by line into the working tables, then stored: one transaction for all of it.
        Transaction transaccion = m_main.transaction();
        // A copy of the file's document with its lines and totals cleared, so each line is
        // re-entered through EntradaLinea. The regime is worked out from the customer's tax zone
        // before any line is typed.
        DocumentoVenta tecleado = *conFichero;
        tecleado.lineas.clear();
        tecleado.totales = {};
        tecleado.regimen.clienteZonaIva = clientes.Cabecera().territorioIva;
        const RegimenDocumento regimenes(m_main, empresa);
        regimenes.Calcular(tecleado);
        // A hand-chosen regime must be 1 to 3. When a detail is asked for and the regime ends up
        // with another detail, the import is refused.
        if (request.regime) {
            refuseIf(request.regime->first < RegimenImpuesto::Exenta || request.regime->first > RegimenImpuesto::Exportacion,
                     QStringLiteral("El régimen debe ser 1 (exenta), 2 (con impuestos) o 3 (exportación)."));
            const auto &[aplicado, detalle] = *request.regime;
            regimenes.Elegir(tecleado.regimen, aplicado, detalle.value_or(tecleado.regimen.detalle));
            refuseIf(detalle && tecleado.regimen.detalle != *detalle,
                     QStringLiteral("El régimen %1 no tiene el detalle %2.").arg(aplicado).arg(detalle.value_or(0)));
        }
        TablasTrabajo tablas(m_main, empresa, dialogs);
        const EntradaLinea::Reglas reglas = EntradaLinea::Reglas::leer(empresa, request.kind);
        EntradaLinea entrada(tecleado, tablas, dialogs, reglas);
        // The returns check is the one picker a file's line needs; it chooses by rule here.
        const ExistenciasLinea existencias(m_main, empresa);
        ConsolePickers pickers(dialogs);
        const EntradaLinea::Selecciones devolucion{.selectores = &pickers, .existencias = &existencias};
        for (const LineaVenta &linea : conFichero->lineas) {
            // One-based position in the typed document, comment lines included.
            const int numero = int(tecleado.lineas.size()) + 1;
            // Comment lines skip line confirmation and are only saved to the working table.
            if (linea.esComentario()) {
                tecleado.lineas << linea;
                refuseIf(!tablas.Guardar_Temporal(tecleado, numero, false), describe(linea, numero), dialogs);
                continue;
            }
            // A line with zero units is refused before it is typed.
            refuseIf(linea.unidades.isZero(), QStringLiteral("La línea %1 (%2) no tiene unidades.").arg(numero).arg(linea.descripcion));
            // The return picker is offered only when the rules check returns and this line is one.
            // pickers receives the line's units and amount to choose with; other lines get empty
            // Selecciones.
            const bool devuelve = reglas.checkDevoluciones && isReturn(linea, cabecera.tipo);
            pickers.returning(linea.unidades, linea.importeLinea);
            entrada.usarSelecciones(devuelve ? devolucion : EntradaLinea::Selecciones{});
            refuseIf(!entrada.Confirmar(linea, 0), describe(linea, numero), dialogs);
        }
        // Confirmed as F9 confirms it: the checks in their order, then the store.
        ConfirmacionVenta::Contexto contexto;
        contexto.fechaCarga = cabecera.fecha;
        contexto.nombreCliente = clientes.Datos().nombre;
        // These lambdas capture by reference and run during Confirmar, while clientes and tecleado
        // are still alive.
        contexto.comprobarCliente = [&] { return clientes.Comprobar_Cliente(request.customer, paraCliente); };
        contexto.abonoAnterior = [&] { return AbonoAnterior::Buscar(m_main, empresa.Codigo(), tecleado); };
        // Totals are worked out from the typed lines before confirming and are returned in the
        // Result.
        const ImpuestosDocumento::Resultado totales = ImpuestosDocumento::Calcular(
            tecleado.lineas, tecleado.cabecera, tecleado.regimen.aplicado, regimenes.Porcentaje(tecleado.regimen));
        NoWindow ventana;
        // Only error boxes raised during confirmation decide whether a stopped confirmation counts
        // as a database failure.
        const int erroresAntes = dialogs.errors();
        const int codigo = ConfirmacionVenta(m_main, empresa, m_clock, dialogs, ventana).Confirmar(tecleado, tablas, contexto);
        // Refused unless the code is Correcto and NoWindow received the stored result. It counts
        // as a failure for ErrorBaseDatos, or for Detenida after new error boxes.
        if (codigo != CodigoGrabacion::Correcto || !ventana.stored)
            throw Refusal{codigo == ConfirmacionVenta::Detenida ? QStringLiteral("La confirmación se ha detenido.") : GrabacionDocumento::Mensaje(codigo),
                          codigo == CodigoGrabacion::ErrorBaseDatos
                              || (codigo == ConfirmacionVenta::Detenida && dialogs.errors() > erroresAntes)};
        const ResultadoGrabacion &grabado = *ventana.stored;
        // The commit happens only here, after the stored result exists.
        transaccion.commit();
        // The messages returned include the warnings the checks gave along the way.
        result = {true, grabado.ejercicio, grabado.serie, grabado.numero, dialogs.messages(), totales};
    } catch (const Refusal &refusal) {
        result = refused(dialogs, refusal.message);
        result.failed = refusal.failure;
    } catch (const CurrencyError &) {
        // Whatever amount overflowed, the document was not stored: the file asked too much.
        result = refused(dialogs, QStringLiteral("Los importes del documento sobrepasan el máximo que se puede guardar."));
    } catch (const DatabaseError &error) {
        // Any database error is reported with its text and marked as a failure.
        result = refused(dialogs, QStringLiteral("Error de la base de datos: ") + error.message());
        result.failed = true;
    }
    return result;
}
