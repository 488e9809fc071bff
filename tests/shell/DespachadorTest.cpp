#include "shell/Despachador.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "platform/commands/CommandLayout.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "platform/services/ManualClock.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Records what the dispatcher asks of the main window.
class RecordingActions : public AccionesPrincipal
{
public:
    RecordingActions(const Connection &conexion, clsEmpresa &empresa, clsUsuario &usuario, DialogService &dialogos)
        : m_conexion(conexion), m_empresa(empresa), m_usuario(usuario), m_dialogos(dialogos)
    {
    }

    bool cargado() const override { return loaded; }
    clsEmpresa &empresa() override { return m_empresa; }
    const clsUsuario &usuario() const override { return m_usuario; }
    const Connection &conexion() const override { return m_conexion; }
    DialogService &dialogos() override { return m_dialogos; }
    QString carpetaPrograma() const override { return folder; }
    QString programaInformes() const override { return folder + QStringLiteral("/informes"); }
    QString perfil() const override { return QStringLiteral("Zelvorin_Tienda"); }

    void procesarColaSQL() override { log << QStringLiteral("cola"); }
    void avisoPedidosCaducados() override { log << QStringLiteral("aviso"); }
    void abrirVentana(int, const EntradaComando &e) override
    {
        log << QStringLiteral("ventana %1 %2").arg(e.ventana).arg(e.tipoDoc);
    }
    void abrirModulo(int, const EntradaComando &e, int variante) override
    {
        if (failModules)
            throw std::runtime_error("módulo ausente");
        log << QStringLiteral("modulo %1%2%3").arg(e.clase).arg(e.modal ? QStringLiteral(" modal") : QString()).arg(variante ? QStringLiteral(" %1").arg(variante) : QString());
    }
    void ejecutarProcedimiento(int id) override { log << QStringLiteral("procedimiento %1").arg(id); }
    bool lanzar(const QString &programa, const QStringList &argumentos) override
    {
        log << QStringLiteral("lanzar %1 [%2]").arg(programa, argumentos.join(QLatin1Char(' ')));
        return true;
    }
    void marcasCambiadas() override { log << QStringLiteral("marcas"); }

    bool loaded = true;
    bool failModules = false;
    QString folder;
    QStringList log;

private:
    const Connection &m_conexion;
    clsEmpresa &m_empresa;
    clsUsuario &m_usuario;
    DialogService &m_dialogos;
};

QList<int> ids(const char *text)
{
    QList<int> list;
    for (const QString &part : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << part.toInt();
    return list;
}

class DespachadorTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Uno')"));
        db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Nombre) VALUES (5, 'ana', 'Ana')"));
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave) VALUES (1, 'SQLHabilitarCola'), (2, 'TipoConvProv')"));
        empresa = std::make_unique<clsEmpresa>(db->main, clock);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar());
        empresa->setParametro(QStringLiteral("UsuarioLogin"), QStringLiteral("ana"));
        usuario = std::make_unique<clsUsuario>(db->main);
        ASSERT_TRUE(usuario->Cargar(5));
        actions = std::make_unique<RecordingActions>(db->main, *empresa, *usuario, dialogs);
        actions->folder = dir.path();
        despachador = std::make_unique<Despachador>(*actions);
    }

    void TearDown() override
    {
        despachador.reset();
        actions.reset();
        usuario.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    QStringList run(int id)
    {
        actions->log.clear();
        despachador->ejecutar(id);
        return actions->log;
    }

    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogs;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<clsUsuario> usuario;
    std::unique_ptr<RecordingActions> actions;
    std::unique_ptr<Despachador> despachador;
};

TEST_P(DespachadorTest, EveryCommandOfTheLayoutReachesItsAction)
{
    QString error;
    const auto layout = CommandLayout::load(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"), &error);
    ASSERT_TRUE(layout) << error.toStdString();

    QHash<int, QString> expected;
    const auto expect = [&](const QList<int> &list, const QString &action) {
        for (int id : list)
            expected.insert(id, action);
    };
    // Outside windows by their hand-over, as the dispatch table gives them.
    expect(ids("1038 1040 1041 1049 1053 1056 1060 1061 1063 1065 1067 1068 1069 1073 "
               "1074 1075 1076 1077 1078 1090 1091 1095 1118 1123 1135 1151 1154 1155 1179 1199 1202 1204 1207 1209 1210 1241 1247 "
               "1250 1253 1260 1264 1265 1273 1279 1280 1281 1283 1296 1302 1303 1304 1310 1311 1312 1315 1318 1319 1325 1326 1327 "
               "1333 1377 1384 1389 1390 1391 1399 1402 1404 1406 1407 1410 1411 1412 1416 1418 1431 1432 1452 1454 1461 1465 "
               "1466 1467 1469 1473 1474 1476 1477 1480 1482 1513 1515 1516 1518 1520 1527 1532 1488 1506"),
           QStringLiteral("modulo A modal"));
    expect(ids("1037 1046 1054 1058 1062 1066 1092 1093 1094 1115 1124 1125 1136 1137 1139 1145 1146 1148 1149 1150 1152 1153 1158 "
               "1159 1161 1164 1165 1166 1167 1168 1169 1180 1200 1205 1206 1215 1216 1275 1277 1278 1285 1289 1291 1307 1316 1322 "
               "1340 1341 1344 1361 1372 1382 1383 1387 1388 1394 1395 1397 1401 1405 1409 1419 1422 1423 1424 1436 1438 1439 1440 "
               "1441 1444 1446 1448 1449 1450 1451 1453 1455 1456 1457 1460 1462 1463 1471 1472 1475 1487 1502 1503 1505 1507 1508 "
               "1514 1521 1522 1529 1533 1534 1535 1536 1320"),
           QStringLiteral("modulo B"));
    expect(ids("1196 1220 1236 1237 1239 1251 1297 1323 1375 1376 1414 1417 1530"), QStringLiteral("modulo C modal"));
    expect(ids("1086 1087 1088 1186 1187 1188 1189 1190 1191 1192 1193 1194 1270 1274 1284 1324 1368 1370 1371"), QStringLiteral("modulo D"));
    expect(ids("1082 1083 1084 1089 1101 1197 1198 1245 1257 1271 1295 1300 1301 1306 1317 1345 1346 1356 1357 1360 1365 1374 1459 1519"),
           QStringLiteral("modulo E"));
    expect(ids("1330 1331 1335 1336 1338 1362 1363"), QStringLiteral("modulo F"));
    expect(ids("1111 1119 1134 1142 1160 1292 1359 1379 1380 1445 1484 1499 1501 1509 1528 1531"), QStringLiteral("modulo G"));
    expect(ids("1113 1468 1489 1490 1495 1496 1497 1491"), QStringLiteral("modulo H modal"));
    expect(ids("1024 1055"), QStringLiteral("modulo I modal"));
    expect(ids("1045 1122"), QStringLiteral("modulo I"));
    expect(ids("1116 1138 1228"), QStringLiteral("modulo J"));
    expect(ids("1254 1255 1504"), QStringLiteral("modulo J modal"));
    expect(ids("1398 1478 1479"), QStringLiteral("modulo K"));
    expect(ids("1100 1481 1367 1339 1342"), QStringLiteral("modulo L"));
    expect(ids("1221 1222 1219 1408"), QStringLiteral("modulo L modal"));
    expect(ids("1033 1034 1396 1403 1427 1428 1433 1434"), QStringLiteral("modulo M"));
    expect(ids("1051"), QStringLiteral("modulo N"));
    expect(ids("1252 1064"), QStringLiteral("modulo N modal"));
    expect(ids("1030 1114 1120 1143 1227 1234 1238 1242 1259 1337 1483 1526"), QStringLiteral("modulo O"));
    expect(ids("1052"), QStringLiteral("modulo G 3"));
    // Windows of the program.
    for (int id : {1105, 1106, 1108, 1107, 1109, 1226, 1343})
        expected.insert(id, QStringLiteral("ventana frmFacturacion %1").arg(QList<int>{1105, 1106, 1108, 1107, 1109, 1226, 1343}.indexOf(id) + 1 + (id == 1343 ? 1 : 0)));
    expected.insert(1485, QStringLiteral("ventana frmEntradas_Almacen 0"));
    expected.insert(1112, QStringLiteral("ventana frmFacturacion_Resumen_Filtro 0"));
    expected.insert(1272, QStringLiteral("ventana frmVarios_Pendientes_Visor 0"));
    expected.insert(1071, QStringLiteral("ventana frmTarifas_ModPrecios 0"));
    expected.insert(1072, QStringLiteral("ventana frmTarifas_ModPrecios 0"));
    const QList<std::pair<int, const char *>> catalogo = {
        {1029, "frmArticulos"}, {1039, "frmClientes"}, {1044, "frmProveedores"}, {1059, "frmTarifas"}, {1036, "frmAlmacenes"},
        {1050, "frmSeries"}, {1023, "frmAgentes"}, {1025, "frmFormasPago"}, {1035, "frmTransportistas"}, {1031, "frmZonas"},
        {1032, "frmRutas"}, {1047, "frmFamilias"}, {1415, "frmEjercicios"}};
    for (const auto &[id, ventana] : catalogo)
        expected.insert(id, QStringLiteral("ventana %1 0").arg(QLatin1String(ventana)));
    for (int id : ids("1021 1022 1393 1332 1026 1027 1268 1358 1213 1096 1117 1121 1144 1147 1157 1163 1208 1214 1224 1294 1364"))
        expected.insert(id, QStringLiteral("procedimiento %1").arg(id));
    for (int id : {1079, 1080, 1081, 1085})
        expected.insert(id, QStringLiteral("marcas"));
    expected.insert(1171, QStringLiteral("lanzar"));
    expected.insert(1246, QStringLiteral("mensaje"));

    const QList<int> all = layout->ids();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(all.contains(it.key())) << "the layout lacks command " << it.key();

    QFile informes(actions->programaInformes());
    ASSERT_TRUE(informes.open(QIODevice::WriteOnly));
    informes.close();
    for (int id : all) {
        SCOPED_TRACE(id);
        dialogs.clear();
        QStringList log = run(id);
        const bool notice = !QList<int>{1027, 1320, 1268, 1491}.contains(id);
        ASSERT_EQ(!log.isEmpty() && log.first() == QLatin1String("aviso"), notice);
        if (notice)
            log.removeFirst();
        const QString want = expected.value(id);
        if (want == QLatin1String("mensaje")) {
            EXPECT_TRUE(log.isEmpty());
            EXPECT_EQ(dialogs.count(), 1);
        } else if (want == QLatin1String("lanzar")) {
            ASSERT_EQ(log.size(), 1);
            EXPECT_EQ(log.first(), QStringLiteral("lanzar %1 [5 1 Zelvorin_Tienda]").arg(actions->programaInformes()));
        } else if (want.isEmpty()) {
            EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(log, QStringList{want});
        }
    }
}

TEST_P(DespachadorTest, NothingRunsBeforeTheCompanyIsLoaded)
{
    empresa->setParametro(QStringLiteral("SQLHabilitarCola"), true);
    actions->loaded = false;
    EXPECT_TRUE(run(1105).isEmpty());
    actions->loaded = true;
    EXPECT_EQ(run(1105), (QStringList{QStringLiteral("cola"), QStringLiteral("aviso"), QStringLiteral("ventana frmFacturacion 1")}));
    EXPECT_EQ(run(1027), (QStringList{QStringLiteral("cola"), QStringLiteral("procedimiento 1027")}));
}

TEST_P(DespachadorTest, FailingStepsAreSwallowed)
{
    actions->failModules = true;
    EXPECT_EQ(run(1038), QStringList{QStringLiteral("aviso")});
    EXPECT_EQ(dialogs.count(), 0);
    actions->failModules = false;
    EXPECT_EQ(run(1038).last(), QStringLiteral("modulo A modal"));
}

TEST_P(DespachadorTest, TogglesSetAllTheirBitsOrClearThem)
{
    run(1081);
    run(1082);   // opens a window: no bit changes
    EXPECT_EQ(despachador->marcas(), 1);
    despachador->ejecutar(1080);
    EXPECT_EQ(despachador->marcas(), 63);
    EXPECT_TRUE(despachador->marcado(1084));
    despachador->ejecutar(1079);
    EXPECT_EQ(despachador->marcas(), 48) << "all four were set: cleared";
    despachador->ejecutar(1079);
    EXPECT_EQ(despachador->marcas(), 63);
    EXPECT_TRUE(despachador->marcado(1080));
    despachador->ejecutar(1085);
    EXPECT_FALSE(despachador->marcado(1079));
    EXPECT_TRUE(despachador->marcado(1081));
}

TEST_P(DespachadorTest, ExternalLinksLaunchTheFileTheyName)
{
    QDir(dir.path()).mkpath(QStringLiteral("Herramientas"));
    const QString program = dir.filePath(QStringLiteral("Herramientas/Calc_Tienda"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    db->main.execute(QStringLiteral("INSERT INTO VinculosExternos (Cod_Empresa, Id, Nombre, Vinculo) VALUES "
                                    "(1, 7, 'Calc', '%APP.PATH%/Herramientas/Calc_Tienda'), (1, 8, 'Falta', '%app.path%/NoEsta'), "
                                    "(1, 9, 'Datos', '/srv/%Emp%/%USR%/%psw%')"));

    EXPECT_EQ(run(10007).last(), QStringLiteral("lanzar %1 []").arg(program)) << "placeholders in any case, the path keeps its own";
    EXPECT_EQ(dialogs.count(), 0);

    EXPECT_EQ(run(10008), QStringList{QStringLiteral("aviso")});
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("No se ha localizado la aplicación vinculada"));

    EXPECT_EQ(Despachador::vinculo(db->main, 1, 9, dir.path(), QStringLiteral("ana")), QStringLiteral("/srv/1/ana/%psw%"));
    EXPECT_EQ(Despachador::vinculo(db->main, 1, 10, dir.path(), QStringLiteral("ana")), std::nullopt);
    dialogs.clear();
    EXPECT_EQ(run(10010), QStringList{QStringLiteral("aviso")}) << "no such link: nothing";
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_P(DespachadorTest, CommandsWithChecksOfTheirOwn)
{
    empresa->setParametro(QStringLiteral("OficinaCentral"), true);
    EXPECT_EQ(run(1246).last(), QStringLiteral("modulo A modal"));
    for (const auto &[tipo, variante] : {std::pair{4, 1}, {6, 1}, {5, 2}, {7, 3}, {0, 3}}) {
        empresa->setParametro(QStringLiteral("TipoConvProv"), tipo);
        EXPECT_EQ(run(1052).last(), QStringLiteral("modulo G %1").arg(variante)) << tipo;
    }
}

INSTANTIATE_ON_BOTH_ENGINES(DespachadorTest);

} // namespace
