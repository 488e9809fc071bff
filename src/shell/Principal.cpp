/*
 * Holds the main window's company and command state apart from its widgets. The constructor puts
 * the addresses of the two clsEmpresa contexts, one for the company and one for its accounting
 * company, into the shared Sesion. Cargar_Empresa loads both contexts, writes run-time values into
 * them, then adjusts the CommandBar in a fixed order: titles, permissions, visibility, links, then
 * the user-dependent enables. A DatabaseError during the load leaves only the
 * TablaComandos::sinEmpresa commands enabled. CambiarUsuario and AlmacenPredeterminado later redo
 * parts of this work against the same contexts and the user's SettingsStore.
 */
#include "shell/Principal.h"

#include "shell/Comandos.h"
#include "shell/TablaComandos.h"
#include "security/clsSeguridad.h"
#include "platform/commands/CommandBar.h"
#include "components/context/clsUsuario.h"
#include "platform/database/DatabaseError.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>

namespace {

// Applies the same visibility to every id in the list.
void mostrar(CommandBar &barra, std::initializer_list<int> ids, bool visible)
{
    for (int id : ids)
        barra.setVisible(id, visible);
}

} // namespace

Principal::Principal(Sesion &sesion, CommandBar &barra, QString carpetaPrograma, SettingsStore &ajustesUsuario)
    : m_sesion(sesion), m_barra(barra), m_carpetaPrograma(std::move(carpetaPrograma)), m_ajustesUsuario(ajustesUsuario),
      m_empresa(m_sesion.Conexion, *m_sesion.reloj), m_empresaCont(m_sesion.Conexion, *m_sesion.reloj)
{
    // The session keeps pointers to these two members, so those pointers are valid only while this
    // object lives.
    m_sesion.cEmpresa = &m_empresa;
    m_sesion.cEmpCont = &m_empresaCont;
}

// Reads a company parameter as a flag; the key is taken as UTF-8 text.
bool Principal::parametro(const char *clave) const
{
    return m_empresa.Parametro(QString::fromUtf8(clave)).toBool();
}

bool Principal::Cargar_Empresa()
{
    // The flag is cleared and the bar reset first, so a failed load starts from the layout's
    // starting state before soloSalirOCambiar narrows it.
    m_cargado = false;
    m_barra.reset();
    m_empresa.setCodigo(m_codigoEmpresa);
    try {
        // A failed Cargar is turned into a DatabaseError so that it lands in the same catch as
        // errors thrown further down, such as in cargarEmpresaContable.
        if (!m_empresa.Cargar())
            throw DatabaseError(m_empresa.ultimoError());
        m_empresa.setRuta(m_carpetaPrograma);
        // The user's code and alias are written before the accounting company is loaded;
        // cargarEmpresaContable copies the user code into that context as well.
        guardarValoresUsuario();
        m_empresa.setParametro(QStringLiteral("ODBCNombre"), m_sesion.odbc.nombre);
        m_empresa.setParametro(QStringLiteral("ODBCBaseDatos"), m_sesion.odbc.baseDatos);
        m_empresa.setParametro(QStringLiteral("ODBCUsuario"), m_sesion.odbc.usuario);
        m_empresa.setParametro(QStringLiteral("ConnectionString"), m_sesion.cadenaConexion);
        m_empresa.setParametro(QStringLiteral("PathZelvorin_EXE"), m_carpetaPrograma);
        // The accounting company loads inside the same try, so its failure also ends in
        // soloSalirOCambiar.
        cargarEmpresaContable();

        aplicarTitulos();
        // m_oficinaCentral must be set before aplicarVisibilidad and AjustarComandos, because both
        // read it.
        m_oficinaCentral = parametro("OficinaCentral");
        // Permissions come before AjustarComandos because AjustarComandos combines the enable
        // state that permissions left with its own conditions.
        aplicarPermisos();
        aplicarVisibilidad();
        aplicarVinculos();
        AjustarComandos();
        prepararImagenes();
        // Set only once every command has been adjusted; the steps after this touch only the
        // context and two user options.
        m_cargado = true;
        cargarAlmacenUsuario();
        m_opcion20 = m_sesion.usuario->Opcion(20) != 0;
        // When the user's option 16 is zero, the margins query is hidden.
        if (m_sesion.usuario->Opcion(16) == 0)
            m_barra.setVisible(Comando::ConsultaMargenes, false);
        m_ultimoError.clear();
        return true;
    } catch (const DatabaseError &error) {
        // The reason is kept for ultimoError(), and m_cargado stays false.
        m_ultimoError = error.message();
        soloSalirOCambiar();
        return false;
    }
}

void Principal::soloSalirOCambiar()
{
    // A company that cannot be loaded leaves only what gets the user out of it.
    m_barra.setAllEnabled(false);
    // Everything is disabled first, then the exits from TablaComandos::sinEmpresa are enabled
    // again. This matches what Despachador lets run without a company.
    for (int id : TablaComandos::sinEmpresa())
        m_barra.setEnabled(id, true);
}

void Principal::guardarValoresUsuario()
{
    // The password is not kept among the run-time values: it is no one else's business.
    m_empresa.setParametro(QStringLiteral("UsuarioActual"), m_sesion.usuario->Codigo());
    // UsuarioLogin holds the alias, which abrirVinculo passes to external links; UsuarioActual
    // holds the numeric code.
    m_empresa.setParametro(QStringLiteral("UsuarioLogin"), m_sesion.usuario->Alias());
}

void Principal::cargarEmpresaContable()
{
    // The accounting company is read from the row of the default warehouse, Almacen_PD. A code
    // below 1 falls back to the company itself: for company 3 whose warehouse has no accounting
    // code, the accounting company is 3.
    const int almacen = m_empresa.Parametro(QStringLiteral("Almacen_PD")).toInt();
    const int contable = m_sesion.Conexion
                             .scalar(QStringLiteral("SELECT Cod_EmpresaCont FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                     {m_empresa.Codigo(), almacen})
                             .toInt();
    m_empresaCont.setCodigo(contable < 1 ? m_empresa.Codigo() : contable);
    if (!m_empresaCont.Cargar())
        throw DatabaseError(m_empresaCont.ultimoError());
    // The year is copied only when the main company has one above 0; otherwise the accounting
    // context keeps whatever year it had after Cargar.
    if (m_empresa.Ejercicio() > 0)
        m_empresaCont.setEjercicio(m_empresa.Ejercicio());
    // The accounting context's path is a folder beside the program folder.
    m_empresaCont.setRuta(m_carpetaPrograma + QStringLiteral("/../Lumbrat"));
    m_empresaCont.setParametro(QStringLiteral("ODBCNombre"), m_sesion.odbcCont.nombre);
    m_empresaCont.setParametro(QStringLiteral("ODBCBaseDatos"), m_sesion.odbcCont.baseDatos);
    m_empresaCont.setParametro(QStringLiteral("ODBCUsuario"), m_sesion.odbcCont.usuario);
    // Only the user code is written here; the alias stays in the main context.
    m_empresaCont.setParametro(QStringLiteral("UsuarioActual"), m_sesion.usuario->Codigo());
}

void Principal::aplicarTitulos()
{
    // The name of level 0 replaces the word Familia in six captions; an empty name leaves them as
    // they are.
    const QString nivel = m_empresa.NombreNivel(0);
    if (!nivel.isEmpty())
        for (int id : {Comando::ComprasFamilia, Comando::VentasFamilia, Comando::StockFamilia, Comando::ReasignarFamiliaArticulos,
                       Comando::MargenesFamilia, Comando::FamiliaArticulos})
            m_barra.setCaption(id, m_barra.caption(id).replace(QStringLiteral("Familia"), nivel));
    // Each alias parameter that is not empty fills %1 of its caption: an invoice alias X gives
    // "Facturas (X)...".
    const auto alias = [this](int id, const char *clave, const QString &texto) {
        const QString valor = m_empresa.Parametro(QString::fromUtf8(clave)).texto();
        if (!valor.isEmpty())
            m_barra.setCaption(id, texto.arg(valor));
    };
    alias(Comando::Facturas, "FactExt_FacturaAlias", QStringLiteral("Facturas (%1)..."));
    alias(Comando::Albaranes, "FactExt_AlbaranAlias", QStringLiteral("Albaranes (%1)..."));
    alias(Comando::AlbaranesLogistica, "FactExt_AlbaranLogAlias", QStringLiteral("Albaranes de Logística (%1)..."));
    const QDate fechaVentas = m_empresa.Parametro(QStringLiteral("Fecha_Ventas")).toDate();
    // A sales date that is valid and different from the fixed date it is compared with changes the
    // caption to Desbloquear Fecha.
    if (fechaVentas.isValid() && fechaVentas != QDate(1900, 1, 1))
        m_barra.setCaption(Comando::BloquearFechaVentas, QStringLiteral("Desbloquear Fecha"));
}

void Principal::aplicarPermisos()
{
    VentanaSegura ventana;
    // The whole bar is registered as one secured control, mnuPrincipal. clsSeguridad can switch it
    // as a whole through the first callback, or one command at a time through the second.
    ventana.controles.append({QStringLiteral("mnuPrincipal"), [this](bool on) { m_barra.setAllEnabled(on); },
                              [this](int id, bool on) { return m_barra.setEnabled(id, on); }});
    m_sesion.seguridad->Habilitar_Permisos(*m_sesion.usuario, ventana);
}

void Principal::aplicarVisibilidad()
{
    CommandBar &b = m_barra;
    // Every agreement command is hidden first; the switch on TipoConvProv further down shows again
    // only the ones its value uses.
    mostrar(b, {Comando::BorrarLineasConvenio, Comando::EscaladosConvenio, Comando::ConveniosProveedores,
                Comando::LiquidacionConvenios, Comando::ConveniosArticulo, Comando::ConvenioProveedorArticulo,
                Comando::FacturacionConvenios}, false);
    // These commands are shown unconditionally here, so a later rule in this method can still hide
    // some of them, such as TodasOpciones-free branch lists or AlbaranesLogistica-free rules that
    // follow.
    mostrar(b, {Comando::RankingClientes, Comando::RankingArticulos, Comando::AnalisisABCArticulos, Comando::CanjePuntos,
                Comando::VentasFormaPago, Comando::VentasHora, Comando::IncluirVentasTPV, Comando::GraficosVentas,
                Comando::AnalisisRoturasStock, Comando::PortesCompra, Comando::ServirPedidosClientes, Comando::CuadroMando,
                Comando::AlbaranesLogistica, Comando::Fidelizacion, Comando::Calendario, Comando::VentasTPV,
                Comando::MotivosRegularizacion, Comando::ReimpresionFacturas, Comando::VentasTipoCliente, Comando::RotacionStock,
                Comando::LotesTrazabilidad, Comando::ParametrosEmpresa, Comando::ParametrosUsuario, Comando::FacturasProveedores,
                Comando::VentasCadena}, true);
    const bool central = m_oficinaCentral;
    // Store-network commands follow the central flag; the two commands in the next call get the
    // opposite value, for a branch.
    mostrar(b, {Comando::EnvioDatosTiendas, Comando::RecepcionDatosTiendas, Comando::VentasTienda, Comando::StockTienda,
                Comando::MonitorComunicaciones, Comando::AltaArticulosTiendas, Comando::Tiendas, Comando::CentralCompras,
                Comando::CierresCentral, Comando::ComunicacionesTiendas, Comando::ConveniosCentral, Comando::SurtidoTienda,
                Comando::ConsolidacionTiendas, Comando::LiquidacionRappelsTiendas, Comando::CierreMes, Comando::ReaperturaMes,
                Comando::ArticulosDescatalogados, Comando::LiquidacionTiendas, Comando::CuadreCajasTiendas, Comando::RappelsCentral,
                Comando::ConveniosCadenas}, central);
    mostrar(b, {Comando::PedidoCentral, Comando::RecepcionEnviosCentral}, !central);

    const int convenio = m_empresa.Parametro(QStringLiteral("TipoConvProv")).toInt();
    // External agreements stay visible only for TipoConvProv 4 or 7.
    if (convenio != 4 && convenio != 7)
        b.setVisible(Comando::ConveniosExternos, false);
    // Automatic substitutes need both the parameter and the central office.
    if (!parametro("RepArtCent_ActivarArticulosSustitutosAutom") || !central)
        b.setVisible(Comando::ArticulosSustitutosAutomaticos, false);

    // Assisted inventory: off at the central office; elsewhere on unless the default warehouse
    // says it does not use it.
    m_inventarioAsistido = false;
    if (!central) {
        // A null result counts as in use; only a value that reads as 0 turns assisted inventory
        // off.
        const QVariant usar =
            m_sesion.Conexion.scalar(QStringLiteral("SELECT InvAst_Usar FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                     {m_empresa.Codigo(), m_empresa.Almacen()});
        if (usar.isNull() || usar.toInt() != 0) {
            // With assisted inventory on, the classic inventory commands are hidden and the
            // assisted command starts a group.
            mostrar(b, {Comando::Inventario, Comando::OrdenesInventarioAsistido, Comando::ControlInventariosAsistidos}, false);
            b.setBeginGroup(Comando::InventarioAsistido, true);
            m_inventarioAsistido = true;
        }
    }
    // Visible at the central office, or at a branch where assisted inventory is on.
    b.setVisible(Comando::InventarioAsistido, central || m_inventarioAsistido);

    // Each agreement type shows its own set of commands. Any value outside 1 to 7 leaves every
    // agreement command hidden.
    switch (convenio) {
    case 1: case 2: case 3:
        mostrar(b, {Comando::ConvenioProveedorArticulo, Comando::ConveniosArticulo}, true);
        b.setBeginGroup(Comando::ConvenioProveedorArticulo, true);
        break;
    case 4:
        mostrar(b, {Comando::BorrarLineasConvenio, Comando::ConveniosProveedores, Comando::ConvenioProveedorArticulo}, true);
        b.setBeginGroup(Comando::ConvenioProveedorArticulo, true);
        break;
    case 5:
        mostrar(b, {Comando::EscaladosConvenio, Comando::ConveniosProveedores, Comando::FacturacionConvenios,
                    Comando::LiquidacionConvenios}, true);
        break;
    case 6:
        mostrar(b, {Comando::BorrarLineasConvenio, Comando::ConveniosProveedores, Comando::ConvenioProveedorArticulo,
                    Comando::EscaladosConvenio, Comando::FacturacionConvenios, Comando::LiquidacionConvenios}, true);
        // Type 6 prefixes these two captions with [C], reading the current caption back from the
        // bar.
        for (int id : {Comando::FacturacionConvenios, Comando::LiquidacionConvenios})
            b.setCaption(id, QStringLiteral("[C] ") + b.caption(id));
        break;
    case 7:
        mostrar(b, {Comando::ConveniosProveedores, Comando::ConvenioProveedorArticulo, Comando::LiquidacionConvenios}, true);
        break;
    default:
        break;
    }

    if (!parametro("UsarFamiliasSec"))
        b.setVisible(Comando::FamiliasSecundarias, false);
    if (central && parametro("InventarioTiendaForzado"))
        mostrar(b, {Comando::InventarioTienda, Comando::RecuentoTienda, Comando::InventarioInicialTienda}, false);
    if (parametro("BloquearCambiosPvp"))
        mostrar(b, {Comando::PreciosCliente, Comando::OfertasVolumen, Comando::PreciosCadena, Comando::DescuentosCliente,
                    Comando::PreciosCantidad, Comando::ModificacionPreciosPromocion, Comando::ModificacionPrecios,
                    Comando::RedondeoPrecios, Comando::PreciosMinimos, Comando::CopiaTarifas}, false);
    // At the central office the central automatic order is hidden. A branch instead loses every
    // command that manages stores or communications, including TodasOpciones.
    if (central) {
        b.setVisible(Comando::PedidoAutomaticoCentral, false);
        b.setBeginGroup(Comando::EstadoComunicaciones, true);
        if (!parametro("EsFenwold"))
            b.setVisible(Comando::IntercambioEDI, false);
        if (parametro("Clientes_GruposDtoLocal"))
            b.setVisible(Comando::GruposDescuentoClientes, false);
    } else {
        mostrar(b, {Comando::ComparativaTiendas, Comando::MargenesTienda, Comando::NecesidadesTiendas, Comando::TodasOpciones,
                    Comando::PedidosTiendas, Comando::DistribucionPedidosTiendas, Comando::EstadoComunicaciones,
                    Comando::TransmisionForzada, Comando::AlmacenPredeterminado, Comando::IntercambioEDI, Comando::ConveniosCentral,
                    Comando::ArticulosCentral, Comando::RepartosTiendas}, false);
    }
    if (!m_empresa.ImpuestoDeducible())
        b.setVisible(Comando::ProrrataImpuestoDeducible, false);
    // Both replenishment commands are shown with the same caption.
    for (int id : {Comando::Reposicion, Comando::EstadisticaReposicion}) {
        b.setVisible(id, true);
        b.setCaption(id, QStringLiteral("Reposición"));
    }
    if (!parametro("Art_FichaModSoloCambios"))
        b.setVisible(Comando::ModificacionRapidaArticulos, false);
}

void Principal::aplicarVinculos()
{
    QList<CommandBar::RunTimeCommand> vinculos;
    // Each link's command id is its stored Id plus Comando::PrimerVinculo, the same offset
    // abrirVinculo removes. ORDER BY Id keeps the menu in Id order.
    ResultSet filas = m_sesion.Conexion.query(
        QStringLiteral("SELECT Id, Nombre, BeginGroup FROM VinculosExternos WHERE Cod_Empresa = ? ORDER BY Id"), {m_empresa.Codigo()});
    while (filas.next())
        vinculos.append({filas.integer(QStringLiteral("Id")) + Comando::PrimerVinculo, filas.text(QStringLiteral("Nombre")),
                         filas.flag(QStringLiteral("BeginGroup"))});
    // The parent command is hidden when the company has no links.
    m_barra.setRunTimeChildren(Comando::VinculosExternos, vinculos);
    if (vinculos.isEmpty())
        m_barra.setVisible(Comando::VinculosExternos, false);
}

// Each rule can only narrow what permissions left, because the current enable state is ANDed with
// the rule's condition. CambiarUsuario calls this again right after aplicarPermisos for the same
// reason.
void Principal::AjustarComandos()
{
    CommandBar &b = m_barra;
    // SeriesAutomaticas is hidden, not disabled, when it is disabled or the parameter is off.
    b.setVisible(Comando::SeriesAutomaticas, b.isEnabled(Comando::SeriesAutomaticas) && parametro("Series_Automaticas"));
    b.setEnabled(Comando::TraspasosEntreAlmacenes, b.isEnabled(Comando::TraspasosEntreAlmacenes) && !parametro("Traspasos_Prohibir"));
    b.setEnabled(Comando::EntradasAlmacen, b.isEnabled(Comando::EntradasAlmacen) && m_oficinaCentral);
    const clsUsuario &usuario = *m_sesion.usuario;
    // When user option 22 is set, the daily cash is disabled. Option 24 alone decides the month
    // close, whatever permissions said.
    if (usuario.Opcion(22) != 0)
        b.setEnabled(Comando::CajaDiaria, false);
    b.setEnabled(Comando::CierreMes, usuario.Opcion(24) != 0);
    // These four are enabled whatever permissions decided.
    for (int id : {Comando::SoporteTecnico, Comando::Salir, Comando::ConfigurarImpresora, Comando::CopiaSeguridad})
        b.setEnabled(id, true);
}

void Principal::prepararImagenes()
{
    const QString dirImagenes = m_empresa.Parametro(QStringLiteral("DirImagenArt")).texto();
    // A network path, starting with two slashes or two backslashes, is left as it is and no local
    // folder is created.
    if (dirImagenes.startsWith(QLatin1String("//")) || dirImagenes.startsWith(QLatin1String("\\\\")))
        return;
    const QString propia = m_carpetaPrograma + QStringLiteral("/ImagenArt");
    // The local folder is created even when the parameter names another local folder; only an
    // empty parameter is pointed at it.
    QDir().mkpath(propia);
    if (dirImagenes.isEmpty())
        m_empresa.setParametro(QStringLiteral("DirImagenArt"), propia);
}

void Principal::cargarAlmacenUsuario()
{
    // The key is per company, for example Empresa7/Almacen_PD_User for company 7. A stored value
    // below 1, or none at all (read as 0), falls back to the company's Almacen_PD.
    const int almacen = m_ajustesUsuario.integer(QStringLiteral("Empresa%1/Almacen_PD_User").arg(m_empresa.Codigo()), 0);
    m_empresa.setParametro(QStringLiteral("Almacen_PD_User"),
                           almacen < 1 ? m_empresa.Parametro(QStringLiteral("Almacen_PD")).toInt() : almacen);
}

QString Principal::titulo() const
{
    // The first arg call fills %1 and %2 with the version and company name; each later arg call
    // fills the lowest remaining placeholder, first the year into %3, then the user name into %4.
    return QStringLiteral("Zelvorin v%1     - Empresa: %2   Ejercicio: %3 -      - %4 -")
        .arg(m_sesion.version, m_empresa.Nombre())
        .arg(m_empresa.Ejercicio())
        .arg(m_sesion.usuario->Nombre());
}

void Principal::insertarConceptosContables()
{
    // Concepts are inserted only when the integration type is 1.
    if (m_empresa.IntegracionContable() != 1)
        return;
    // A concept that exists already stays as it is.
    const Connection &contable = m_sesion.ConexionCont;
    // The statement is built once from the accounting connection's dialect and table name, then
    // run once per row.
    const QString sql = contable.dialect().upsert({.table = contable.table(QStringLiteral("Conceptos")),
                                                   .columns = {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Debe"),
                                                               QStringLiteral("Automatico"), QStringLiteral("Impuestos"),
                                                               QStringLiteral("M347")},
                                                   .key = {QStringLiteral("Codigo")}});
    // Each row gives Codigo, Nombre, Debe, Automatico, Impuestos and M347, in the column order
    // above.
    const QList<QVariantList> conceptos = {{QStringLiteral("ZLD"), QStringLiteral("INTEGRACION Zelvorin IGIC DEBE"), 1, 1, 1, 1},
                                           {QStringLiteral("ZLH"), QStringLiteral("INTEGRACION Zelvorin IGIC HABER"), 0, 1, 1, 1},
                                           {QStringLiteral("ZLIVD"), QStringLiteral("INTEGRACION Zelvorin IVA DEBE"), 1, 1, 2, 0},
                                           {QStringLiteral("ZLIVH"), QStringLiteral("INTEGRACION Zelvorin IVA HABER"), 0, 1, 2, 0}};
    for (const QVariantList &concepto : conceptos)
        contable.execute(sql, concepto);
}

bool Principal::hayAvisoCierreMes() const
{
    // Only the central office, with a user whose option 24 is set, can get the warning; then any
    // row with Cod_Aviso 1 for the company makes the result true.
    if (!m_oficinaCentral || m_sesion.usuario->Opcion(24) == 0)
        return false;
    return m_sesion.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Ejercicios_Mes WHERE Cod_Empresa = ? AND Cod_Aviso = 1"),
                       {m_empresa.Codigo()})
               .toInt() > 0;
}

bool Principal::CambiarUsuario(int codigoUsuario)
{
    clsUsuario &usuario = *m_sesion.usuario;
    usuario.setEmpresa(&m_empresa);
    // When the load fails, the reason goes to ultimoError() and the commands are left as they
    // were.
    if (!usuario.Cargar(codigoUsuario)) {
        m_ultimoError = usuario.ultimoError();
        return false;
    }
    // After a good load, the user values, option 20, permissions and AjustarComandos are redone in
    // Cargar_Empresa's order. Titles, visibility and the option 16 rule are not redone.
    usuario.CompletarCarga();
    guardarValoresUsuario();
    m_opcion20 = usuario.Opcion(20) != 0;
    aplicarPermisos();
    AjustarComandos();
    // Another user does not bring back the commands of a company that is not loaded.
    if (!m_cargado)
        soloSalirOCambiar();
    return true;
}

Principal::ResultadoAlmacen Principal::AlmacenPredeterminado(int almacen)
{
    // 0 means no choice was made, and nothing changes.
    if (almacen == 0)
        return ResultadoAlmacen::SinCambio;
    // The warehouse must exist in this company; a null result means no matching row.
    const bool existe = !m_sesion.Conexion
                             .scalar(QStringLiteral("SELECT Codigo FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                     {m_empresa.Codigo(), almacen})
                             .isNull();
    if (!existe)
        return ResultadoAlmacen::NoExiste;
    // Saved under the same per-company key cargarAlmacenUsuario reads, synced at once, and also
    // set in the context so it applies without a reload.
    m_ajustesUsuario.setValue(QStringLiteral("Empresa%1/Almacen_PD_User").arg(m_empresa.Codigo()), almacen);
    m_ajustesUsuario.sync();
    m_empresa.setParametro(QStringLiteral("Almacen_PD_User"), almacen);
    return ResultadoAlmacen::Guardado;
}
