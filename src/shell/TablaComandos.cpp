/*
 * Sorts every command id into what the dispatcher does with it. entrada looks in a fixed order:
 * the external-link id range, then the program's own windows in propias, then the main window's
 * procedures, then the external module classes. Each class row gives a letter, the items handed
 * over, modality and whether the window shows itself. An id found in none of these comes back as a
 * default-constructed entry. ids gathers every id the tables hold, and sinEmpresa and
 * sinAvisoPedidos give the exception lists that Despachador and Principal consult.
 */
#include "shell/TablaComandos.h"

#include "shell/Comandos.h"

#include <QHash>

namespace {

using namespace Comando;

using E = EntradaComando::Entrega;
using T = EntradaComando::Tipo;
using I = EntradaComando::Instancia;

// One row of external windows sharing a class letter, a hand-over list, modality and a
// self-showing flag. A letter can have several rows with different hand-overs, as L has six.
struct Clase
{
    char letra;
    // The items handed to the window, kept in the order listed; rows of the same letter can list
    // them in different orders, as K and L do.
    QList<E> entrega;
    bool modal;
    // Copied into the entry's seMuestraSolo.
    bool seMuestraSolo;
    QList<int> ids;
};

// The two hand-over lists most rows use: the main connection and company alone, or both of those
// with the accounting connection and company.
const QList<E> principalYEmpresa = {E::ConexionPrincipal, E::Empresa};
const QList<E> cuatro = {E::ConexionPrincipal, E::Empresa, E::ConexionContable, E::EmpresaContable};

// Outside windows by the hand-over they need.
const QList<Clase> &clases()
{
    // The search goes row by row and stops at the first row that holds the id, so the earlier row
    // wins for any id listed twice. An id that is also in propias or procedimientos never gets
    // this far, because entrada checks those first.
    static const QList<Clase> all = {
        {'A', principalYEmpresa, true, false,
         {Marcas, TiposIGICIVA, GruposDescuentoClientes,
          UnidadesMedida, Bancos, ProvinciasPoblaciones, TiposCliente, CadenasClientes,
          Divisas, Temporadas, Fabricantes, Envases, MotivosDevolucion, PreciosCliente, PreciosCantidad, DescuentosCliente,
          PreciosMinimos, ConsultaPrecios, ActualizacionPVP, DiasFestivos, ConceptosCaja, MotivosBajaArticulos, NumeracionDocumentos,
          TextosLegalesDocumentos, SeriesAutomaticas, Ubicaciones, InventarioInicialTienda, RegularizacionStock, CategoriasPromocion,
          TiposIncidencia, TerminalesTPV, FormatosEtiqueta, TecladosTPV, VendedoresTPV, PedidoAutomaticoCentral,
          TarjetasFidelizacion, EstadoComunicaciones, AvisosClientes, OfertasVolumen, PlantillasPedido, Contadores, HorariosReparto,
          PreciosCadena, Bonificaciones, PromocionesCombinadas, Promociones3x2, Combos, SegundaUnidadMitadPrecio, PromocionesPuntos,
          UnidadesGratis, EscaladosConvenio, RegaloVolumenVenta, RegaloCompraArticulo, CondicionesComerciales, BloqueoClientes,
          FormasPagoTPV, RedondeoPrecios, ProrrataImpuestoDeducible, CanjePuntos, CampanasFidelizacion, FormatoTickets,
          PreciosAlmacen, ParametrosReposicion, Caducidades, NumerosSerie, MargenesTarifa, AsignacionTarifasClientes,
          ConsultaMargenes, ZonasAlmacen, TiposMovimiento, MotivosRegularizacion, ParametrosEmpresa, ParametrosUsuario, Empresas,
          FormatosImpresion, ImpresorasDocumento, FacturasPeriodicas, RecargosPortes, GastosEnvio, RectificacionFacturas,
          EnvioFacturasCorreo, FacturaElectronica, Retenciones, FacturasRecapitulativas, CuentasEnlace,
          CuentasAlmacenes, ConceptosContables, LiquidacionConvenios, ConveniosArticulo, MiniCompras, GastosCompra, PortesCompra,
          RecepcionEnviosCentral, DeclaracionesAIEM, ImportacionesDUA, RappelsCentral, EtiquetasElectronicas}},
        {'B', principalYEmpresa, false, false,
         {ContactosClientes, DireccionesEntrega, VisitasComerciales, ObjetivosAgentes, EtiquetasDirecciones, MailingClientes,
          CopiaTarifas, ArticulosCompuestosKits, CodigosEAN, ArticulosPadreHijo, ReferenciasProveedor, ArticulosEquivalentes,
          ArticulosSustitutos, PreciosCompraProveedor, HistorialCostes, RecuentoInventario, ValoracionInventario, InventarioTienda,
          DiferenciasInventario, RegularizacionInventario, HojasRecuento, RecuentoTienda, PropuestaReposicion, FaltasReposicion,
          StockReservado, MovimientosAlmacen, MovimientosArticulo, StockMinimoMaximo, StockUbicacion, SalidasAlmacen, RoturasMermas,
          TraspasosPendientesRecibir, VisorTraspasos, ConsultaExistencias, PropuestaPedidoProveedor, PedidosPendientesRecibir,
          DevolucionesProveedor, AlbaranesProveedor, ComprasProveedor, ComprasArticulo, PedidosProveedorPendientes, EvolucionCostes,
          EntradasFecha, FamiliasSecundarias, ValoracionStock, MovimientosPuntos, ExistenciasFecha, EstadisticaMovimientosAlmacen,
          PedidosTiendas, CaducidadesProximas, StockBajoMinimos, ServicioPedidosTiendas, AnalisisRoturasStock, Lotes,
          TrazabilidadLotes, ListadoClientes, ClientesInactivos, RiesgoPendiente, ReasignarFamiliaArticulos, CobrosPendientesCliente,
          AlbaranesPendientesFacturar, DocumentosAparcados, DistribucionPedidosTiendas,
          VisorPedidosProveedores, ConfirmacionesPedidosProveedor, IntercambioEDI, EntradasAutomaticas, SeguimientoProveedores,
          ReservasStock, StockComprometido, UbicacionEntradas, PreparacionSalidas, HistoricoPrecios, ComparativaTarifas,
          PreciosCompetencia, ImportarConveniosExternos, ConsultaConveniosExternos, AltaArticulosTiendas, VentasPromocion,
          SurtidoTienda, RentabilidadClientes, RentabilidadArticulos, CuotaVentasProveedor, MargenesDocumento,
          VisorFacturasProveedor, RegistroActividad, NecesidadesTiendas, RepartosTiendas, ArticulosDescatalogados, RegistroErrores,
          PedidoCentral, SesionesAbiertas, BloqueosDocumentos, LiquidacionRappelsTiendas, EstadoSistema, TareasProgramadas,
          MensajesInternos, NovedadesVersion}},
        {'C', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario}, true, false,
         {Usuarios, GruposUsuarios, CierreCajaTPV, RetiradasCaja, ConsultaTickets, RiesgoClientes, PermisosMenu,
          FuncionesRestringidas, AlmacenesGrupo, EmpresasGrupo, CambioContrasena, BloqueoUsuarios, AuditoriaAccesos}},
        {'D', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario}, false, false,
         {IncluirVentasTPV, IncluirDevolucionesProveedor, HojasPreparacion, VentasFamilia, VentasClienteArticulo, ComprasFamilia,
          EvolucionVentas, MargenesFamilia, StockFamilia, EtiquetasEntradas, EtiquetasEstanteria, ImpresionEtiquetas,
          PedidosPendientesServir, ReservaStockPedidos, PedidosRuta, AnalisisABCArticulos, RotacionStock, ArticulosSinMovimiento,
          PrevisionVentas}},
        {'E', {E::ConexionPrincipal, E::Empresa, E::ConjuntoODBC, E::CodigoUsuario}, false, false,
         {IncluirAlbaranesSinFacturar, IncluirGastosEntrada, OpcionesCompras, LibroFacturasEmitidas, VentasCliente, VentasArticulo,
          VentasAgente, VentasZona, VentasRuta, VentasMarca, VentasAlmacen, VentasMensuales, ComparativaAnualVentas, RankingClientes,
          RankingArticulos, MargenesTienda, AbonosDevoluciones, VentasFormaPago, VentasHora, VentasTPV, VentasVendedor,
          ListadoReposicion, VentasTipoCliente, VentasCadena}},
        {'F', {E::ConexionPrincipal, E::Empresa, E::ConjuntoODBC, E::CodigoUsuario}, false, true,
         {ResumenDiario, ComparativaTiendas, VentasTienda, StockTienda, CuadroMando, GraficosVentas, EvolucionMensual}},
        {'G', cuatro, false, false,
         {EnlaceContable, CarteraCobros, TraspasosEntreAlmacenes, CarteraPagos, AsientosGenerados, PedidosEntreAlmacenes,
          ConfirmacionTraspasosRecibidos, ContabilizarEntradasAlmacen, ContabilizarTraspasos, ConciliacionCobros,
          RegistroFacturasProveedor, DiarioCaja, VencimientosProveedores, CuadreCajasTiendas, LiquidacionTiendas,
          ArticulosSustitutosAutomaticos}},
        {'H', cuatro, true, false,
         {RecontabilizarDocumentos, RegularizacionIGICIVA, ContabilizarFacturasProveedor, ConsolidacionTiendas, Modelo420IGIC,
          Modelo303IVA, Modelo347}},
        {'I', {E::ConexionPrincipal, E::Empresa, E::ConexionContable}, true, false, {ContabilizarCompras, ContabilizarPagos}},
        {'I', {E::ConexionPrincipal, E::Empresa, E::ConexionContable}, false, false, {ContabilizarCobros, ContabilizarVentas}},
        {'J', cuatro + QList<E>{E::CodigoUsuario}, false, false, {RemesasBancarias, CajaDiaria, RecibosClientes}},
        {'J', {E::ConexionContable}, true, false, {AnticiposClientes, LiquidacionComisiones, CuentasContablesClientes}},
        {'K', {E::Empresa, E::EmpresaContable, E::ConexionPrincipal}, false, false,
         {CentrosCoste, FacturacionConvenios, ConvenioProveedorArticulo}},
        {'L', {E::ConjuntoODBC, E::CadenaConexion, E::CodigoUsuario}, false, false, {ExportarDatos, ImportarDatos}},
        {'L', {E::ConjuntoODBC, E::CodigoUsuario}, true, false, {ImportarClientes, ImportarProveedores}},
        {'L', {E::CadenaConexion, E::CodigoUsuario}, true, false, {ImportarArticulos}},
        {'L', {E::ConexionPrincipal, E::Empresa, E::CadenaConexion}, true, false, {ImportarTarifas}},
        {'L', {E::CadenaConexion, E::ConexionPrincipal, E::CodigoUsuario}, false, true, {SincronizacionTiendaWeb}},
        {'L', cuatro + QList<E>{E::ConjuntoODBC, E::CodigoUsuario}, false, false, {EnvioDatosTiendas, RecepcionDatosTiendas}},
        {'M', principalYEmpresa, false, true,
         {ConfiguracionCorreo, Perifericos, MonitorComunicaciones, PuestosTrabajo, OrdenesInventarioAsistido, RecuentoAsistido,
          ControlInventariosAsistidos, CierreInventarioAsistido}},
        {'N', principalYEmpresa + QList<E>{E::RestriccionUsuario}, false, false, {DocumentosAnulados}},
        {'N', principalYEmpresa + QList<E>{E::RestriccionUsuario}, true, false, {AnulacionDocumentos}},
        {'N', cuatro + QList<E>{E::NombreBDContable, E::RestriccionUsuario}, true, false, {TraspasoContabilidad}},
        {'O', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario, E::ConjuntoODBC}, false, false,
         {ModificacionRapidaArticulos, PedidosClientes, PedidosProveedores,
          ArqueosCaja, VisorCompras, CasacionAlbaranesProveedor, SondeosPrecios, ServirPedidosClientes,
          VisorEntradas, ConveniosCadenas}},
        // Windows that the dispatcher opens only after a check of its own.
        {'A', principalYEmpresa, true, false, {TransmisionForzada, CierreMes, ReaperturaMes}},
        {'G', {E::Empresa, E::EmpresaContable, E::ConexionPrincipal}, false, false, {ConveniosProveedores}},
        {'H', {E::ConexionPrincipal, E::NombreBDContable}, true, false, {CopiaSeguridad}},
        {'B', {E::ConexionPrincipal, E::Modo1}, false, false, {ColaProcesos}},
    };
    return all;
}

struct Propia
{
    // Window name, kept as Latin-1 text and converted on lookup.
    const char *ventana;
    // Document kind handed to the window; 0 where the row gives none.
    int tipoDoc;
    I instancia;
    // Defaults to false; only the two price-modification rows set it.
    bool modal = false;
};

const QHash<int, Propia> &propias()
{
    // Several commands share one window and differ only in tipoDoc. frmFacturacion serves seven
    // commands, with kinds 1 to 6 and 8.
    static const QHash<int, Propia> all = {
        {Facturas, {"frmFacturacion", 1, I::Nueva}},
        {Albaranes, {"frmFacturacion", 2, I::Nueva}},
        {Presupuestos, {"frmFacturacion", 3, I::Nueva}},
        {Proformas, {"frmFacturacion", 4, I::Compartida}},
        {FacturacionExtraordinaria, {"frmFacturacion", 5, I::Compartida}},
        {AlbaranesServicioTecnico, {"frmFacturacion", 6, I::Nueva}},
        {AlbaranesLogistica, {"frmFacturacion", 8, I::Nueva}},
        {EntradasAlmacen, {"frmEntradas_Almacen", 0, I::UnaALaVez}},
        {FacturacionAlbaranes, {"frmFacturacion_Resumen_Filtro", 0, I::Compartida}},
        {Pendientes, {"frmVarios_Pendientes_Visor", 0, I::Nueva}},
        // The stored documents' list, filtered on the kind a command is about (0: every kind).
        {VisorDocumentosVenta, {"frmDocumentosVenta", 0, I::Nueva}},
        {VisorDocumentosCliente, {"frmDocumentosVenta", 0, I::Nueva}},
        {ReimpresionFacturas, {"frmDocumentosVenta", 1, I::Nueva}},
        {VisorPresupuestos, {"frmDocumentosVenta", 3, I::Nueva}},
        {VisorProformas, {"frmDocumentosVenta", 4, I::Nueva}},
        {ModificacionPrecios, {"frmTarifas_ModPrecios", 0, I::Compartida, true}},
        {ModificacionPreciosPromocion, {"frmTarifas_ModPrecios", 0, I::Compartida, true}},
        // Catalogue maintenance.
        {Articulos, {"frmArticulos", 0, I::Compartida}},
        {Clientes, {"frmClientes", 0, I::Compartida}},
        {Proveedores, {"frmProveedores", 0, I::Compartida}},
        {Tarifas, {"frmTarifas", 0, I::Compartida}},
        {Almacenes, {"frmAlmacenes", 0, I::Compartida}},
        {SeriesDocumentos, {"frmSeries", 0, I::Compartida}},
        {Agentes, {"frmAgentes", 0, I::Compartida}},
        {FormasPago, {"frmFormasPago", 0, I::Compartida}},
        {Transportistas, {"frmTransportistas", 0, I::Compartida}},
        {Zonas, {"frmZonas", 0, I::Compartida}},
        {RutasReparto, {"frmRutas", 0, I::Compartida}},
        {FamiliaArticulos, {"frmFamilias", 0, I::Compartida}},
        {Ejercicios, {"frmEjercicios", 0, I::Compartida}},
    };
    return all;
}

// Commands that run a procedure of the main window.
const QList<int> procedimientos = {
    CambiarUsuario, CambiarEmpresa, AlmacenPredeterminado, RecargarParametrosEmpresa, ConfigurarImpresora, Salir, SoporteTecnico,
    GeneradorInformes, Calendario, ComprobarSeguimientos, EliminarModificacionesCoste, BloquearFechaVentas, ImprimirPedidoCliente,
    ImprimirPedidoProveedor, EliminarRecuentoInventario, InicializarRegistroFaltas, InicializarFicheroPedidos, TraspasoArticulosTPV,
    BorrarSeguimientos, DepurarPromocionesCaducadas, BorrarLineasConvenio, ImportarPedidosWeb, OpcionesVentas, TodasOpciones,
    IncluirAbonos, DesglosarImpuestos
};

// What still works when no company is loaded: the ways out of it.
const QList<int> salidasSinEmpresa = {CambiarUsuario, CambiarEmpresa, ConfigurarImpresora, Salir, SoporteTecnico};

} // namespace

EntradaComando TablaComandos::entrada(int id)
{
    EntradaComando entrada;
    // The link range is checked first, so a link id never reaches the tables; the link's own
    // details are read from the database in abrirVinculo.
    if (esVinculo(id)) {
        entrada.tipo = T::Vinculo;
        return entrada;
    }
    // The iterator stays local to the if; a hit copies every field of the row into the entry.
    if (const auto propia = propias().constFind(id); propia != propias().constEnd()) {
        entrada.tipo = T::VentanaPropia;
        entrada.ventana = QString::fromLatin1(propia->ventana);
        entrada.tipoDoc = propia->tipoDoc;
        entrada.instancia = propia->instancia;
        entrada.modal = propia->modal;
        return entrada;
    }
    // A procedure entry carries only its kind; the main window chooses the work by id.
    if (procedimientos.contains(id)) {
        entrada.tipo = T::Procedimiento;
        return entrada;
    }
    // A linear search over every class row, in the order the rows are written.
    for (const Clase &clase : clases()) {
        if (!clase.ids.contains(id))
            continue;
        entrada.tipo = T::ModuloExterno;
        entrada.clase = QLatin1Char(clase.letra);
        entrada.entrega = clase.entrega;
        entrada.modal = clase.modal;
        entrada.seMuestraSolo = clase.seMuestraSolo;
        // Only class 'O' rows get conEventos.
        entrada.conEventos = clase.letra == 'O';
        // ServirPedidosClientes gets I::Compartida; every other module gets I::Nueva.
        entrada.instancia = id == ServirPedidosClientes ? I::Compartida : I::Nueva;
        return entrada;
    }
    // An id that is not found returns the entry exactly as it was constructed.
    return entrada;
}

bool TablaComandos::esVinculo(int id)
{
    // Both ends of the range count as links.
    return id >= PrimerVinculo && id <= UltimoVinculo;
}

bool TablaComandos::sinAvisoPedidos(int id)
{
    // The list is built on each call and holds four ids.
    return QList<int>{Salir, ColaProcesos, SoporteTecnico, CopiaSeguridad}.contains(id);
}

const QList<int> &TablaComandos::sinEmpresa()
{
    // The same list that Principal::soloSalirOCambiar enables and that Despachador lets run
    // without a company.
    return salidasSinEmpresa;
}

QList<int> TablaComandos::ids()
{
    // Link ids are not included. The lists are joined without removing duplicates, so an id in
    // more than one table appears more than once.
    QList<int> all = propias().keys() + procedimientos;
    for (const Clase &clase : clases())
        all += clase.ids;
    return all;
}
