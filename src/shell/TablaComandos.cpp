#include "shell/TablaComandos.h"

#include <QHash>

namespace {

using E = EntradaComando::Entrega;
using T = EntradaComando::Tipo;
using I = EntradaComando::Instancia;

struct Clase
{
    char letra;
    QList<E> entrega;
    bool modal;
    bool seMuestraSolo;
    QList<int> ids;
};

const QList<E> principalYEmpresa = {E::ConexionPrincipal, E::Empresa};
const QList<E> cuatro = {E::ConexionPrincipal, E::Empresa, E::ConexionContable, E::EmpresaContable};

// Outside windows by the hand-over they need.
const QList<Clase> &clases()
{
    static const QList<Clase> all = {
        {'A', principalYEmpresa, true, false,
         {1038, 1040, 1041, 1049, 1053, 1056, 1060, 1061, 1063, 1065, 1067, 1068,
          1069, 1073, 1074, 1075, 1076, 1077, 1078, 1090, 1091, 1095, 1118, 1123, 1135, 1151, 1154, 1155, 1179, 1199, 1202, 1204, 1207,
          1209, 1210, 1241, 1247, 1250, 1253, 1260, 1264, 1265, 1273, 1279, 1280, 1281, 1283, 1296, 1302, 1303, 1304, 1310, 1311, 1312,
          1315, 1318, 1319, 1325, 1326, 1327, 1333, 1377, 1384, 1389, 1390, 1391, 1399, 1402, 1404, 1406, 1407, 1410, 1411, 1412,
          1416, 1418, 1431, 1432, 1452, 1454, 1461, 1465, 1466, 1467, 1469, 1473, 1474, 1476, 1477, 1480, 1482, 1513, 1515, 1516, 1518,
          1520, 1527, 1532}},
        {'B', principalYEmpresa, false, false,
         {1037, 1046, 1054, 1058, 1062, 1066, 1092, 1093, 1094, 1115, 1124, 1125, 1136, 1137, 1139, 1145, 1146, 1148, 1149, 1150, 1152,
          1153, 1158, 1159, 1161, 1164, 1165, 1166, 1167, 1168, 1169, 1180, 1200, 1205, 1206, 1215, 1216, 1275, 1277, 1278, 1285, 1289,
          1291, 1307, 1316, 1322, 1340, 1341, 1344, 1361, 1372, 1382, 1383, 1387, 1388, 1394, 1395, 1397, 1401, 1405, 1409, 1419, 1422,
          1423, 1424, 1436, 1438, 1439, 1440, 1441, 1444, 1446, 1448, 1449, 1450, 1451, 1453, 1455, 1456, 1457, 1460, 1462, 1463, 1471,
          1472, 1475, 1487, 1502, 1503, 1505, 1507, 1508, 1514, 1521, 1522, 1529, 1533, 1534, 1535, 1536}},
        {'C', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario}, true, false,
         {1196, 1220, 1236, 1237, 1239, 1251, 1297, 1323, 1375, 1376, 1414, 1417, 1530}},
        {'D', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario}, false, false,
         {1086, 1087, 1088, 1186, 1187, 1188, 1189, 1190, 1191, 1192, 1193, 1194, 1270, 1274, 1284, 1324, 1368, 1370, 1371}},
        {'E', {E::ConexionPrincipal, E::Empresa, E::ConjuntoODBC, E::CodigoUsuario}, false, false,
         {1082, 1083, 1084, 1089, 1101, 1197, 1198, 1245, 1257, 1271, 1295, 1300, 1301, 1306, 1317, 1345, 1346, 1356, 1357, 1360, 1365,
          1374, 1459, 1519}},
        {'F', {E::ConexionPrincipal, E::Empresa, E::ConjuntoODBC, E::CodigoUsuario}, false, true, {1330, 1331, 1335, 1336, 1338, 1362, 1363}},
        {'G', cuatro, false, false, {1111, 1119, 1134, 1142, 1160, 1292, 1359, 1379, 1380, 1445, 1484, 1499, 1501, 1509, 1528, 1531}},
        {'H', cuatro, true, false, {1113, 1468, 1489, 1490, 1495, 1496, 1497}},
        {'I', {E::ConexionPrincipal, E::Empresa, E::ConexionContable}, true, false, {1024, 1055}},
        {'I', {E::ConexionPrincipal, E::Empresa, E::ConexionContable}, false, false, {1045, 1122}},
        {'J', cuatro + QList<E>{E::CodigoUsuario}, false, false, {1116, 1138, 1228}},
        {'J', {E::ConexionContable}, true, false, {1254, 1255, 1504}},
        {'K', {E::Empresa, E::EmpresaContable, E::ConexionPrincipal}, false, false, {1398, 1478, 1479}},
        {'L', {E::ConjuntoODBC, E::CadenaConexion, E::CodigoUsuario}, false, false, {1100, 1481}},
        {'L', {E::ConjuntoODBC, E::CodigoUsuario}, true, false, {1221, 1222}},
        {'L', {E::CadenaConexion, E::CodigoUsuario}, true, false, {1219}},
        {'L', {E::ConexionPrincipal, E::Empresa, E::CadenaConexion}, true, false, {1408}},
        {'L', {E::CadenaConexion, E::ConexionPrincipal, E::CodigoUsuario}, false, true, {1367}},
        {'L', cuatro + QList<E>{E::ConjuntoODBC, E::CodigoUsuario}, false, false, {1339, 1342}},
        {'M', principalYEmpresa, false, true, {1033, 1034, 1396, 1403, 1427, 1428, 1433, 1434}},
        {'N', principalYEmpresa + QList<E>{E::RestriccionUsuario}, false, false, {1051}},
        {'N', principalYEmpresa + QList<E>{E::RestriccionUsuario}, true, false, {1252}},
        {'N', cuatro + QList<E>{E::NombreBDContable, E::RestriccionUsuario}, true, false, {1064}},
        {'O', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario, E::ConjuntoODBC}, false, false,
         {1030, 1114, 1120, 1143, 1227, 1234, 1238, 1242, 1259, 1337, 1483, 1526}},
        // Windows that the dispatcher opens only after a check of its own.
        {'A', principalYEmpresa, true, false, {1246, 1488, 1506}},
        {'G', {E::Empresa, E::EmpresaContable, E::ConexionPrincipal}, false, false, {1052}},
        {'H', {E::ConexionPrincipal, E::NombreBDContable}, true, false, {1491}},
        {'B', {E::ConexionPrincipal, E::Modo1}, false, false, {1320}},
    };
    return all;
}

struct Propia
{
    const char *ventana;
    int tipoDoc;
    I instancia;
};

const QHash<int, Propia> &propias()
{
    static const QHash<int, Propia> all = {
        {1105, {"frmFacturacion", 1, I::Nueva}},
        {1106, {"frmFacturacion", 2, I::Nueva}},
        {1108, {"frmFacturacion", 3, I::Nueva}},
        {1107, {"frmFacturacion", 4, I::Compartida}},
        {1109, {"frmFacturacion", 5, I::Compartida}},
        {1226, {"frmFacturacion", 6, I::Nueva}},
        {1343, {"frmFacturacion", 8, I::Nueva}},
        {1485, {"frmEntradas_Almacen", 0, I::UnaALaVez}},
        {1112, {"frmFacturacion_Resumen_Filtro", 0, I::Compartida}},
        {1272, {"frmVarios_Pendientes_Visor", 0, I::Nueva}},
        {1071, {"frmTarifas_ModPrecios", 0, I::Compartida}},
        {1072, {"frmTarifas_ModPrecios", 0, I::Compartida}},
        // Catalogue maintenance windows.
        {1029, {"frmArticulos", 0, I::Compartida}},
        {1039, {"frmClientes", 0, I::Compartida}},
        {1044, {"frmProveedores", 0, I::Compartida}},
        {1059, {"frmTarifas", 0, I::Compartida}},
        {1036, {"frmAlmacenes", 0, I::Compartida}},
        {1050, {"frmSeries", 0, I::Compartida}},
        {1023, {"frmAgentes", 0, I::Compartida}},
        {1025, {"frmFormasPago", 0, I::Compartida}},
        {1035, {"frmTransportistas", 0, I::Compartida}},
        {1031, {"frmZonas", 0, I::Compartida}},
        {1032, {"frmRutas", 0, I::Compartida}},
        {1047, {"frmFamilias", 0, I::Compartida}},
        {1415, {"frmEjercicios", 0, I::Compartida}},
    };
    return all;
}

// Commands that run a procedure of the main window.
const QList<int> procedimientos = {1021, 1022, 1393, 1332, 1026, 1027, 1268, 1171, 1358, 1213, 1096, 1117, 1121, 1144, 1147,
                                    1157, 1163, 1208, 1214, 1224, 1294, 1364, 1079, 1080, 1081, 1085};

} // namespace

EntradaComando TablaComandos::entrada(int id)
{
    EntradaComando entrada;
    if (esVinculo(id)) {
        entrada.tipo = T::Vinculo;
        return entrada;
    }
    if (const auto propia = propias().constFind(id); propia != propias().constEnd()) {
        entrada.tipo = T::VentanaPropia;
        entrada.ventana = QString::fromLatin1(propia->ventana);
        entrada.tipoDoc = propia->tipoDoc;
        entrada.instancia = propia->instancia;
        entrada.modal = id == 1071 || id == 1072;
        return entrada;
    }
    if (procedimientos.contains(id)) {
        entrada.tipo = T::Procedimiento;
        return entrada;
    }
    for (const Clase &clase : clases()) {
        if (!clase.ids.contains(id))
            continue;
        entrada.tipo = T::ModuloExterno;
        entrada.clase = QLatin1Char(clase.letra);
        entrada.entrega = clase.entrega;
        entrada.modal = clase.modal;
        entrada.seMuestraSolo = clase.seMuestraSolo;
        entrada.conEventos = clase.letra == 'O';
        entrada.instancia = id == 1337 ? I::Compartida : I::Nueva;
        return entrada;
    }
    return entrada;
}

bool TablaComandos::sinAvisoPedidos(int id)
{
    return id == 1027 || id == 1320 || id == 1268 || id == 1491;
}

QString TablaComandos::nombreEntrega(EntradaComando::Entrega entrega)
{
    switch (entrega) {
    case E::ConexionPrincipal: return QStringLiteral("Conexión principal");
    case E::Empresa: return QStringLiteral("Empresa");
    case E::ConexionContable: return QStringLiteral("Conexión de contabilidad");
    case E::EmpresaContable: return QStringLiteral("Empresa de contabilidad");
    case E::ConjuntoODBC: return QStringLiteral("Origen de datos");
    case E::CadenaConexion: return QStringLiteral("Cadena de conexión");
    case E::CodigoUsuario: return QStringLiteral("Código de usuario");
    case E::RestriccionUsuario: return QStringLiteral("Acceso restringido");
    case E::NombreBDContable: return QStringLiteral("Base de datos de contabilidad");
    case E::Modo1: return QStringLiteral("Modo");
    }
    return {};
}
