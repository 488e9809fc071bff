#include "admin/ImportCommandFixture.h"
#include "sales/recuperacion/DocumentoXml.h"

#include <QDir>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

const QString Casos = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/admin/importar-hostil");

// Hostile inputs to importar, one folder per case under tests/data/admin/importar-hostil: the
// file (pedido.xml, or one the case names to be made here: deep nesting, a size over the limit,
// /dev/zero, a folder, a dangling link, a pipe, a missing file), the options, data to load first,
// the exit code and the start of the message expected ({ruta} stands for the path given). A refusal changes nothing; a case that is
// stored stores one document. The cases run in turn on one database: each starts from the default
// parameters, but the rows a case loads stay, so no case may depend on another's rows.
class ImportHostileTest : public ImportCommandTest
{
protected:
    // The tables importar writes, the numbering counters and the stock, as they stand.
    QStringList estado() const
    {
        QStringList estado;
        for (const char *familia : {"Albaranes_F", "Facturas", "Presup", "Proformas", "Albaranes_L", "Facturas_Ex", "Temp_FactExt"}) {
            const QString cabecera = QLatin1String(familia);
            estado << QStringLiteral("%1 %2 %3").arg(cabecera).arg(count(cabecera)).arg(count(cabecera + QStringLiteral("_Lineas")));
        }
        estado << filas(QStringLiteral("SELECT Cod_Ejercicio, Serie, TipoDoc, Ultimo FROM Numeracion_Documentos "
                                       "ORDER BY Cod_Ejercicio, Serie, TipoDoc"),
                        4);
        estado << filas(QStringLiteral("SELECT Cod_Almacen, Cod_Articulo, Stock_Actual FROM Almacen_Articulos ORDER BY Cod_Almacen, Cod_Articulo"),
                        3);
        return estado;
    }

    QStringList filas(const QString &sql, int columnas) const
    {
        QStringList leidas;
        ResultSet filas = db->main.query(sql);
        while (filas.next()) {
            QStringList valores;
            for (int i = 0; i < columnas; ++i)
                valores << filas.value(i).toString();
            leidas << valores.join(u' ');
        }
        return leidas;
    }

    // The path of the case's input, made here when the case names it.
    QString entrada(const QString &caso, const QJsonObject &definicion)
    {
        const QString generada = definicion.value(QStringLiteral("generada")).toString();
        const QString destino = carpeta.filePath(definicion.value(QStringLiteral("nombre")).toString(QStringLiteral("pedido.xml")));
        if (generada.isEmpty()) {
            QFile::remove(destino);
            EXPECT_TRUE(QFile::copy(Casos + u'/' + caso + QStringLiteral("/pedido.xml"), destino));
            return definicion.value(QStringLiteral("ruta")).toString(destino);
        }
        if (generada.startsWith(u'/'))
            return generada;
        const QString ruta = carpeta.filePath(caso);
        if (generada == QLatin1String("carpeta")) {
            EXPECT_TRUE(QDir(carpeta.path()).mkdir(caso));
        } else if (generada == QLatin1String("enlace-roto")) {
            EXPECT_TRUE(QFile::link(carpeta.filePath(QStringLiteral("no-existe.xml")), ruta));
        } else if (generada == QLatin1String("fifo")) {
            EXPECT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        } else if (generada == QLatin1String("anidada") || generada == QLatin1String("grande")) {
            QFile fichero(ruta);
            EXPECT_TRUE(fichero.open(QIODevice::WriteOnly));
            if (generada == QLatin1String("anidada")) {
                constexpr int Niveles = 100000;
                fichero.write(QByteArray("<a>").repeated(Niveles) + QByteArray("</a>").repeated(Niveles));
            } else {
                fichero.write("<Pedido>" + QByteArray(DocumentoXml::TamanoMaximo, ' ') + "</Pedido>");
            }
        } else {
            EXPECT_EQ(generada, QStringLiteral("inexistente"));
        }
        return ruta;
    }
};

TEST_P(ImportHostileTest, EveryCaseEndsWithItsCodeAndMessageAndARefusalChangesNothing)
{
    const QStringList casos = QDir(Casos).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(casos.isEmpty());
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        QFile fichero(Casos + u'/' + caso + QStringLiteral("/caso.json"));
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        const QJsonObject definicion = QJsonDocument::fromJson(fichero.readAll()).object();
        // Every case starts from the company's default parameters.
        db->main.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores"));
        cargar(definicion.value(QStringLiteral("datos")).toArray());
        const QStringList antes = estado();
        const int documentos = count(QStringLiteral("Albaranes_F"));
        QStringList opciones;
        for (const QJsonValue &opcion : definicion.value(QStringLiteral("opciones")).toArray())
            opciones << opcion.toString();
        out.clear();
        err.clear();
        const int salida = definicion.value(QStringLiteral("salida")).toInt();
        const QString ruta = entrada(caso, definicion);
        EXPECT_EQ(importarRuta(ruta, opciones), salida) << err.toStdString();
        const QString mensaje = definicion.value(QStringLiteral("mensaje")).toString().replace(QStringLiteral("{ruta}"), ruta);
        const QStringList lineas = (out + err).split(u'\n');
        EXPECT_TRUE(std::any_of(lineas.cbegin(), lineas.cend(), [&](const QString &linea) { return linea.startsWith(mensaje); }))
            << (out + err).toStdString();
        if (salida == AdminCommands::Ok)
            EXPECT_EQ(count(QStringLiteral("Albaranes_F")), documentos + 1);
        else
            EXPECT_EQ(estado(), antes);
    }
}

INSTANTIATE_ON_BOTH_ENGINES(ImportHostileTest);

} // namespace
