#include "shell/Principal.h"

#include "security/clsSeguridad.h"
#include "platform/commands/CommandBar.h"
#include "components/context/clsUsuario.h"
#include "platform/database/DatabaseError.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>

namespace {

void mostrar(CommandBar &barra, std::initializer_list<int> ids, bool visible)
{
    for (int id : ids)
        barra.setVisible(id, visible);
}

} // namespace

Principal::Principal(Sesion sesion, CommandBar &barra, QString carpetaPrograma, SettingsStore &ajustesUsuario)
    : m_sesion(std::move(sesion)), m_barra(barra), m_carpetaPrograma(std::move(carpetaPrograma)), m_ajustesUsuario(ajustesUsuario),
      m_empresa(m_sesion.Conexion, *m_sesion.reloj), m_empresaCont(m_sesion.Conexion, *m_sesion.reloj)
{
    m_sesion.cEmpresa = &m_empresa;
    m_sesion.cEmpCont = &m_empresaCont;
}

bool Principal::parametro(const char *clave) const
{
    return m_empresa.Parametro(QString::fromUtf8(clave)).toBool();
}

bool Principal::Cargar_Empresa()
{
    m_cargado = false;
    m_barra.reset();
    m_empresa.setCodigo(m_codigoEmpresa);
    try {
        if (!m_empresa.Cargar())
            throw DatabaseError(m_empresa.ultimoError());
        m_empresa.setRuta(m_carpetaPrograma);
        guardarValoresUsuario();
        m_empresa.setParametro(QStringLiteral("ODBCNombre"), m_sesion.odbc.nombre);
        m_empresa.setParametro(QStringLiteral("ODBCBaseDatos"), m_sesion.odbc.baseDatos);
        m_empresa.setParametro(QStringLiteral("ODBCUsuario"), m_sesion.odbc.usuario);
        m_empresa.setParametro(QStringLiteral("ConnectionString"), m_sesion.cadenaConexion);
        m_empresa.setParametro(QStringLiteral("PathZelvorin_EXE"), m_carpetaPrograma);
        cargarEmpresaContable();

        aplicarTitulos();
        m_oficinaCentral = parametro("OficinaCentral");
        aplicarPermisos();
        aplicarVisibilidad();
        aplicarVinculos();
        AjustarComandos();
        prepararImagenes();
        m_cargado = true;
        cargarAlmacenUsuario();
        m_opcion20 = m_sesion.usuario->Opcion(20) != 0;
        if (m_sesion.usuario->Opcion(16) == 0)
            m_barra.setVisible(1402, false);
        m_ultimoError.clear();
        return true;
    } catch (const DatabaseError &error) {
        m_ultimoError = error.message();
        soloSalirOCambiar();
        return false;
    }
}

void Principal::soloSalirOCambiar()
{
    // A company that cannot be loaded leaves only what gets the user out of it.
    m_barra.setAllEnabled(false);
    for (int id : {1021, 1022, 1026, 1027, 1268})
        m_barra.setEnabled(id, true);
}

void Principal::guardarValoresUsuario()
{
    // The password is not kept among the run-time values: it is no one else's business.
    m_empresa.setParametro(QStringLiteral("UsuarioActual"), m_sesion.usuario->Codigo());
    m_empresa.setParametro(QStringLiteral("UsuarioLogin"), m_sesion.usuario->Alias());
}

void Principal::cargarEmpresaContable()
{
    const int almacen = m_empresa.Parametro(QStringLiteral("Almacen_PD")).toInt();
    const int contable = m_sesion.Conexion
                             .scalar(QStringLiteral("SELECT Cod_EmpresaCont FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                     {m_empresa.Codigo(), almacen})
                             .toInt();
    m_empresaCont.setCodigo(contable < 1 ? m_empresa.Codigo() : contable);
    if (!m_empresaCont.Cargar())
        throw DatabaseError(m_empresaCont.ultimoError());
    m_empresaCont.setRuta(m_carpetaPrograma + QStringLiteral("/../Lumbrat"));
    m_empresaCont.setParametro(QStringLiteral("ODBCNombre"), m_sesion.odbcCont.nombre);
    m_empresaCont.setParametro(QStringLiteral("ODBCBaseDatos"), m_sesion.odbcCont.baseDatos);
    m_empresaCont.setParametro(QStringLiteral("ODBCUsuario"), m_sesion.odbcCont.usuario);
    m_empresaCont.setParametro(QStringLiteral("UsuarioActual"), m_sesion.usuario->Codigo());
}

void Principal::aplicarTitulos()
{
    const QString nivel = m_empresa.NombreNivel(0);
    if (!nivel.isEmpty())
        for (int id : {1188, 1186, 1191, 1401, 1190, 1047})
            m_barra.setCaption(id, m_barra.caption(id).replace(QStringLiteral("Familia"), nivel));
    const auto alias = [this](int id, const char *clave, const QString &texto) {
        const QString valor = m_empresa.Parametro(QString::fromUtf8(clave)).texto();
        if (!valor.isEmpty())
            m_barra.setCaption(id, texto.arg(valor));
    };
    alias(1105, "FactExt_FacturaAlias", QStringLiteral("Facturas (%1)..."));
    alias(1106, "FactExt_AlbaranAlias", QStringLiteral("Albaranes (%1)..."));
    alias(1343, "FactExt_AlbaranLogAlias", QStringLiteral("Albaranes de Logística (%1)..."));
    const QDate fechaVentas = m_empresa.Parametro(QStringLiteral("Fecha_Ventas")).toDate();
    if (fechaVentas.isValid() && fechaVentas != QDate(1900, 1, 1))
        m_barra.setCaption(1117, QStringLiteral("Desbloquear Fecha"));
}

void Principal::aplicarPermisos()
{
    VentanaSegura ventana;
    ventana.controles.append({QStringLiteral("mnuPrincipal"), [this](bool on) { m_barra.setAllEnabled(on); },
                              [this](int id, bool on) { return m_barra.setEnabled(id, on); }});
    m_sesion.seguridad->Habilitar_Permisos(*m_sesion.usuario, ventana);
}

void Principal::aplicarVisibilidad()
{
    CommandBar &b = m_barra;
    mostrar(b, {1294, 1304, 1052, 1477, 1480, 1479, 1478}, false);
    mostrar(b, {1306, 1317, 1324, 1326, 1356, 1357, 1086, 1362, 1383, 1515, 1337, 1338, 1343, 1329, 1358, 1360, 1407, 1461,
                1459, 1368, 1385, 1410, 1411, 1486, 1519},
            true);
    const bool central = m_oficinaCentral;
    mostrar(b, {1339, 1342, 1335, 1336, 1396, 1457, 1430, 1373, 1435, 1421, 1464, 1462, 1490, 1529, 1488, 1506, 1507, 1528, 1509,
                1527, 1526},
            central);
    mostrar(b, {1514, 1516}, !central);

    const int convenio = m_empresa.Parametro(QStringLiteral("TipoConvProv")).toInt();
    if (convenio != 4 && convenio != 7)
        b.setVisible(1458, false);
    if (!parametro("RepArtCent_ActivarArticulosSustitutosAutom") || !central)
        b.setVisible(1531, false);

    // Assisted inventory: off at the central office; elsewhere on unless the default warehouse
    // says it does not use it.
    m_inventarioAsistido = false;
    if (!central) {
        const QVariant usar = m_sesion.Conexion.scalar(QStringLiteral("SELECT InvAst_Usar FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                                       {m_empresa.Codigo(), m_empresa.Almacen()});
        if (usar.isNull() || usar.toInt() != 0) {
            mostrar(b, {1140, 1427, 1433}, false);
            b.setBeginGroup(1426, true);
            m_inventarioAsistido = true;
        }
    }
    b.setVisible(1426, central || m_inventarioAsistido);

    switch (convenio) {
    case 1: case 2: case 3:
        mostrar(b, {1479, 1480}, true);
        b.setBeginGroup(1479, true);
        break;
    case 4:
        mostrar(b, {1294, 1052, 1479}, true);
        b.setBeginGroup(1479, true);
        break;
    case 5:
        mostrar(b, {1304, 1052, 1478, 1477}, true);
        break;
    case 6:
        mostrar(b, {1294, 1052, 1479, 1304, 1478, 1477}, true);
        for (int id : {1478, 1477})
            b.setCaption(id, QStringLiteral("[C] ") + b.caption(id));
        break;
    case 7:
        mostrar(b, {1052, 1479, 1477}, true);
        break;
    default:
        break;
    }

    if (!parametro("UsarFamiliasSec"))
        b.setVisible(1307, false);
    if (central && parametro("InventarioTiendaForzado"))
        mostrar(b, {1148, 1153, 1154}, false);
    if (parametro("BloquearCambiosPvp"))
        mostrar(b, {1073, 1253, 1273, 1075, 1074, 1072, 1071, 1319, 1076, 1092}, false);
    if (central) {
        b.setVisible(1210, false);
        b.setBeginGroup(1247, true);
        if (!parametro("EsFenwold"))
            b.setVisible(1439, false);
        if (parametro("Clientes_GruposDtoLocal"))
            b.setVisible(1041, false);
    } else {
        mostrar(b, {1331, 1345, 1503, 1080, 1344, 1424, 1247, 1246, 1393, 1439, 1464, 1498, 1505}, false);
    }
    if (!m_empresa.ImpuestoDeducible())
        b.setVisible(1325, false);
    for (int id : {1156, 1378}) {
        b.setVisible(id, true);
        b.setCaption(id, QStringLiteral("Reposición"));
    }
    if (!parametro("Art_FichaModSoloCambios"))
        b.setVisible(1030, false);
}

void Principal::aplicarVinculos()
{
    QList<CommandBar::RunTimeCommand> vinculos;
    ResultSet filas = m_sesion.Conexion.query(QStringLiteral("SELECT Id, Nombre, BeginGroup FROM VinculosExternos WHERE Cod_Empresa = ? ORDER BY Id"),
                                              {m_empresa.Codigo()});
    while (filas.next())
        vinculos.append({filas.integer(QStringLiteral("Id")) + 10000, filas.text(QStringLiteral("Nombre")), filas.flag(QStringLiteral("BeginGroup"))});
    m_barra.setRunTimeChildren(1314, vinculos);
    if (vinculos.isEmpty())
        m_barra.setVisible(1314, false);
}

void Principal::AjustarComandos()
{
    CommandBar &b = m_barra;
    b.setVisible(1135, b.isEnabled(1135) && parametro("Series_Automaticas"));
    b.setEnabled(1134, b.isEnabled(1134) && !parametro("Traspasos_Prohibir"));
    b.setEnabled(1485, b.isEnabled(1485) && m_oficinaCentral);
    const clsUsuario &usuario = *m_sesion.usuario;
    if (usuario.Opcion(22) != 0)
        b.setEnabled(1138, false);
    b.setEnabled(1488, usuario.Opcion(24) != 0);
    for (int id : {1268, 1027, 1026, 1491})
        b.setEnabled(id, true);
}

void Principal::prepararImagenes()
{
    const QString dirImagenes = m_empresa.Parametro(QStringLiteral("DirImagenArt")).texto();
    if (dirImagenes.startsWith(QLatin1String("//")) || dirImagenes.startsWith(QLatin1String("\\\\")))
        return;
    const QString propia = m_carpetaPrograma + QStringLiteral("/ImagenArt");
    QDir().mkpath(propia);
    if (dirImagenes.isEmpty())
        m_empresa.setParametro(QStringLiteral("DirImagenArt"), propia);
}

void Principal::cargarAlmacenUsuario()
{
    const int almacen = m_ajustesUsuario.integer(QStringLiteral("Empresa%1/Almacen_PD_User").arg(m_empresa.Codigo()), 0);
    m_empresa.setParametro(QStringLiteral("Almacen_PD_User"),
                           almacen < 1 ? m_empresa.Parametro(QStringLiteral("Almacen_PD")).toInt() : almacen);
}

QString Principal::titulo() const
{
    return QStringLiteral("Zelvorin v%1     - Empresa: %2   Ejercicio: %3 -      - %4 -")
        .arg(m_sesion.version, m_empresa.Nombre())
        .arg(m_empresa.Ejercicio())
        .arg(m_sesion.usuario->Nombre());
}

void Principal::insertarConceptosContables()
{
    if (m_empresa.IntegracionContable() != 1)
        return;
    const QString sql = QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Debe, Automatico, Impuestos, M347) VALUES (?, ?, ?, 1, ?, ?) "
                                       "ON CONFLICT (Codigo) DO NOTHING")
                            .arg(m_sesion.ConexionCont.table(QStringLiteral("Conceptos")));
    const QList<QVariantList> conceptos = {{QStringLiteral("ZLD"), QStringLiteral("INTEGRACION Zelvorin IGIC DEBE"), 1, 1, 1},
                                           {QStringLiteral("ZLH"), QStringLiteral("INTEGRACION Zelvorin IGIC HABER"), 0, 1, 1},
                                           {QStringLiteral("ZLIVD"), QStringLiteral("INTEGRACION Zelvorin IVA DEBE"), 1, 2, 0},
                                           {QStringLiteral("ZLIVH"), QStringLiteral("INTEGRACION Zelvorin IVA HABER"), 0, 2, 0}};
    for (const QVariantList &concepto : conceptos) {
        try {
            m_sesion.ConexionCont.execute(sql, concepto);
        } catch (const DatabaseError &) {
            // Each concept on its own: one that cannot be written does not stop the others.
        }
    }
}

bool Principal::hayAvisoCierreMes() const
{
    if (!m_oficinaCentral || m_sesion.usuario->Opcion(24) == 0)
        return false;
    return m_sesion.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Ejercicios_Mes WHERE Cod_Empresa = ? AND Cod_Aviso = 1"),
                                    {m_empresa.Codigo()})
               .toInt() > 0;
}

bool Principal::CambiarUsuario(int codigoUsuario)
{
    clsUsuario &usuario = *m_sesion.usuario;
    usuario.setEmpresa(&m_empresa);
    if (!usuario.Cargar(codigoUsuario)) {
        m_ultimoError = usuario.ultimoError();
        return false;
    }
    usuario.CompletarCarga();
    guardarValoresUsuario();
    m_opcion20 = usuario.Opcion(20) != 0;
    aplicarPermisos();
    AjustarComandos();
    return true;
}

Principal::ResultadoAlmacen Principal::AlmacenPredeterminado(int almacen)
{
    if (almacen == 0)
        return ResultadoAlmacen::SinCambio;
    const bool existe = !m_sesion.Conexion
                             .scalar(QStringLiteral("SELECT Codigo FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"), {m_empresa.Codigo(), almacen})
                             .isNull();
    if (!existe)
        return ResultadoAlmacen::NoExiste;
    m_ajustesUsuario.setValue(QStringLiteral("Empresa%1/Almacen_PD_User").arg(m_empresa.Codigo()), almacen);
    m_ajustesUsuario.sync();
    m_empresa.setParametro(QStringLiteral("Almacen_PD_User"), almacen);
    return ResultadoAlmacen::Guardado;
}
