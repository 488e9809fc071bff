/*
 * Tests MantenimientoTabla, which edits one record of a table as a DescripcionTabla describes it:
 * nuevo gives a blank record for a code, guardar checks and writes its fields and grids, cargar
 * reads it back, and borrar deletes it. guardar and borrar return nothing on success and otherwise
 * an aviso with the message, the field and the grid at fault. Each test starts from a record got
 * from nuevo or cargar, changes campos or rejillas, saves, then reloads or compares sorted
 * snapshots of the tables taken before and after, so a refused change is shown to have written
 * nothing.
 */
#include "catalogue/MaestrosDePrueba.h"
#include "catalogue/Descripciones.h"
#include "catalogue/MantenimientoTabla.h"
#include "platform/schema/DataLoader.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class MantenimientoTablaTest : public CatalogoDePruebaTest
{
protected:
    // A new maintainer over the main connection, the given description and the fixture's company,
    // returned by value.
    MantenimientoTabla tabla(const DescripcionTabla &descripcion) const { return {db->main, descripcion, *empresa}; }

    // The rows of a table, as text, to prove a refused change changed nothing.
    QStringList filas(const QString &tabla, const QStringList &columnas) const
    {
        // Table and column names are spliced into the SQL text as given, so only fixed names from
        // the tests are passed.
        QStringList todas;
        ResultSet rs = db->main.query(QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), tabla));
        while (rs.next()) {
            QStringList fila;
            for (const QString &columna : columnas)
                fila << rs.text(columna);
            todas << fila.join(QLatin1Char('|'));
        }
        // Sorting makes the snapshot independent of the order in which the engine returns rows.
        todas.sort();
        return todas;
    }


    qint64 cuantos(const QString &tabla) const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toLongLong(); }
};

TEST_P(MantenimientoTablaTest, HostileTextsRoundTripThroughFieldsAndGrids)
{
    MantenimientoTabla clientes = tabla(Descripciones::clientes());
    const QStringList textos = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    // A list this long keeps the loop from passing by running over no texts at all.
    ASSERT_GT(textos.size(), 30);
    // The pre-increment makes the first code 101, clear of customer 1 of the catalogue.
    int codigo = 100;
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.left(60).toStdString());
        MantenimientoTabla::Registro registro = clientes.nuevo(QString::number(++codigo));
        // A name has to fit 100 characters and not be blank; texts that do not fit use a plain
        // name and leave the first grid's cell empty, so every record is saved.
        const bool cabe = texto.toUcs4().size() <= 100 && !texto.trimmed().isEmpty();
        registro.campos[QStringLiteral("Nombre")] = cabe ? texto : QStringLiteral("Cliente");
        registro.campos[QStringLiteral("Observ")] = texto;
        registro.rejillas[0] = {{QStringLiteral("1"), cabe ? texto : QString(), QStringLiteral("C/ Triana, 1; bajo"), QStringLiteral("35002"),
                                 QStringLiteral("Las Palmas"), QString(), QString(), QString()}};
        // The second grid's cells are cut to 30 and 40 characters.
        registro.rejillas[1] = {{QStringLiteral("52"), texto.left(30), texto.left(40)}};
        const auto aviso = clientes.guardar(registro);
        ASSERT_FALSE(aviso) << aviso->mensaje.toStdString();

        // Reading through a new maintainer makes the comparison not depend on the instance that
        // saved.
        const auto leido = tabla(Descripciones::clientes()).cargar(QString::number(codigo));
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->campos.value(QStringLiteral("Nombre")), registro.campos.value(QStringLiteral("Nombre")));
        EXPECT_EQ(leido->campos.value(QStringLiteral("Observ")), texto);
        EXPECT_EQ(leido->rejillas.at(0), registro.rejillas.at(0));
        EXPECT_EQ(leido->rejillas.at(1), registro.rejillas.at(1));
    }
    // The catalogue's two zones are still there after every text has been saved.
    EXPECT_EQ(cuantos(QStringLiteral("Zonas")), 2) << "no text reached the SQL";
}

TEST_P(MantenimientoTablaTest, EveryTableCreatesReloadsAndDeletesARecord)
{
    // A value each field takes, so that every description's statements meet its table.
    const auto ejemplo = [this](const Campo &campo) -> QString {
        // A field with a search takes the first code Buscador finds for empty text, or empty when
        // the table has no rows.
        if (campo.busqueda) {
            const auto primero = Buscador(db->main, *empresa).buscar(*campo.busqueda, {}, 1);
            return primero.isEmpty() ? QString() : primero.front().codigo;
        }
        switch (campo.tipo) {
        // 2 clamped into the field's range: with minimo 5 it gives 5, with maximo 1 it gives 1.
        case TipoCampo::Entero: return QString::number(qMax<qint64>(campo.minimo, qMin<qint64>(campo.maximo, 2)));
        case TipoCampo::Importe: return QStringLiteral("1,5");
        case TipoCampo::Fecha: return QStringLiteral("01/02/2026");
        case TipoCampo::Marca: return QStringLiteral("1");
        // Cut to the field's length, or to 100 when the field gives none.
        case TipoCampo::Texto: return QStringLiteral("Prueba «ñ»; 'x'").left(campo.longitud > 0 ? campo.longitud : 100);
        }
        return {};
    };
    for (const DescripcionTabla *descripcion : Descripciones::todas()) {
        SCOPED_TRACE(descripcion->ventana.toStdString());
        MantenimientoTabla mantenimiento = tabla(*descripcion);
        // No table of the catalogue uses code 2031.
        MantenimientoTabla::Registro registro = mantenimiento.nuevo(QStringLiteral("2031"));
        for (const Campo &campo : descripcion->campos)
            registro.campos[campo.columna] = ejemplo(campo);
        for (qsizetype r = 0; r < descripcion->rejillas.size(); ++r) {
            const Rejilla &rejilla = descripcion->rejillas.at(r);
            // Read-only grids and grids with a row for each entry are left as nuevo built them.
            if (rejilla.soloLectura || rejilla.filaPorCada)
                continue;
            QStringList fila;
            for (const Campo &campo : rejilla.columnas)
                fila << ejemplo(campo);
            registro.rejillas[r] = {fila};
        }
        const auto aviso = mantenimiento.guardar(registro);
        ASSERT_FALSE(aviso) << aviso->mensaje.toStdString();

        auto leido = mantenimiento.cargar(QStringLiteral("2031"));
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->campos, registro.campos);
        for (qsizetype r = 0; r < descripcion->rejillas.size(); ++r) {
            // Only read-only grids are skipped here, so a grid with a row for each entry must also
            // read back as nuevo built it.
            if (descripcion->rejillas.at(r).soloLectura)
                continue;
            EXPECT_EQ(leido->rejillas.at(r), registro.rejillas.at(r)) << descripcion->rejillas.at(r).nombre.toStdString();
        }

        // borrar returns an empty aviso when it deletes; after that cargar finds nothing.
        ASSERT_FALSE(mantenimiento.borrar(QStringLiteral("2031")));
        EXPECT_FALSE(mantenimiento.cargar(QStringLiteral("2031")));
    }
}

TEST_P(MantenimientoTablaTest, ArticleWithAPriceInEachTariffAndItsBarCodes)
{
    MantenimientoTabla articulos = tabla(Descripciones::articulos());
    MantenimientoTabla::Registro nuevo = articulos.nuevo(QStringLiteral("300"));
    // Company 1 has tariffs 1 and 2, so the new record starts with two price rows.
    ASSERT_EQ(nuevo.rejillas.at(0).size(), 2) << "one price row per tariff of the company";
    nuevo.campos[QStringLiteral("Descripcion")] = QStringLiteral("GOFIO DE MILLO \"La Piña\"; 1 kg");
    nuevo.campos[QStringLiteral("Familia_1")] = QStringLiteral("2");
    nuevo.campos[QStringLiteral("UxCaja")] = QStringLiteral("12");
    nuevo.campos[QStringLiteral("FAlta")] = QStringLiteral("13/12/2026");
    nuevo.rejillas[0][0][1] = QStringLiteral("2,35");
    // A decimal point is accepted in a price and reads back with a comma, as "1,9".
    nuevo.rejillas[0][1][1] = QStringLiteral("1.9");
    // The row with an empty bar code does not come back.
    nuevo.rejillas[1] = {{QStringLiteral("8412345678905"), QStringLiteral("1")}, {QString(), QStringLiteral("0")}};
    nuevo.rejillas[2] = {{QStringLiteral("7"), QStringLiteral("AF-1500-P"), QStringLiteral("0")},
                         {QStringLiteral("7"), QStringLiteral("AF-1500"), QStringLiteral("1")}};
    ASSERT_FALSE(articulos.guardar(nuevo));

    const auto leido = articulos.cargar(QStringLiteral("300"));
    ASSERT_TRUE(leido);
    EXPECT_FALSE(leido->nuevo);
    EXPECT_EQ(leido->campos.value(QStringLiteral("Descripcion")), QStringLiteral("GOFIO DE MILLO \"La Piña\"; 1 kg"));
    EXPECT_EQ(leido->campos.value(QStringLiteral("FAlta")), QStringLiteral("13/12/2026"));
    // Counting by a QDate shows the text 13/12/2026 was stored as a date.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE FAlta = ?"), {QDate(2026, 12, 13)}).toInt(), 1)
        << "stored as a date";
    EXPECT_EQ(articulos.cargar(QStringLiteral("100"))->campos.value(QStringLiteral("FAlta")), QString()) << "no date shows empty";
    EXPECT_EQ(leido->rejillas.at(0), (QList<QStringList>{{"1", "2,35", "0"}, {"2", "1,9", "0"}}));
    EXPECT_EQ(leido->rejillas.at(1), (QList<QStringList>{{"8412345678905", "1"}}));
    // The supplier rows come back in a different order from the one they were typed in.
    EXPECT_EQ(leido->rejillas.at(2), (QList<QStringList>{{"7", "AF-1500", "1"}, {"7", "AF-1500-P", "0"}}));
    EXPECT_TRUE(leido->rejillas.at(3).isEmpty()) << "no stock yet";

    const auto agua = articulos.cargar(QStringLiteral("100"));
    ASSERT_TRUE(agua);
    // Article 100's stock comes from the catalogue's two stock rows, 240 and 36.
    EXPECT_EQ(agua->rejillas.at(3), (QList<QStringList>{{"1", "240", "0", "0"}, {"2", "36", "0", "0"}}));
    // The catalogue gives article 100 no prices, so both tariff rows have empty price and discount
    // cells.
    EXPECT_EQ(agua->rejillas.at(0), (QList<QStringList>{{"1", "", ""}, {"2", "", ""}})) << "tariffs without a price show empty";
}

const QStringList columnasClientes = {"Cod_Empresa", "Codigo", "Nombre", "Cp", "DiaCierre_1", "Dto1", "Nif", "Zona", "Tarifa1",
                                      "FAlta", "RiesgoMaximo", "Observ"};

// A case of a refused customer save: its name, the column changed, the text typed and the message
// expected.
struct CasoRechazado
{
    const char *nombre;
    const char *columna;
    const char *texto;
    const char *mensaje;
};

TEST_P(MantenimientoTablaTest, BadInputGetsAMessageAndChangesNothing)
{
    // "1.234,56" is refused: a price grid accepts a point as the decimal sign, so a point cannot
    // also separate thousands.
    const CasoRechazado casos[] = {
        {"letters where a number goes", "Cp", "35OO1", "«Código postal» debe ser un número entero."},
        {"number out of range", "DiaCierre_1", "32", "«Día de cierre 1» debe estar entre 0 y 31."},
        {"amount with letters", "Dto1", "5 %", "«Descuento 1 %» debe ser un importe, como 12,50."},
        {"text too long", "Nif", "B-35.123.456-XYZ-00001", "«NIF» admite como máximo 20 caracteres."},
        {"unknown zone", "Zona", "9", "No existe ninguna zona con el código 9."},
        {"letters for a zone code", "Zona", "N", "El código de zona debe ser un número entero mayor que cero."},
        {"another company's tariff", "Tarifa1", "3", "No existe ninguna tarifa con el código 3."},
        {"empty name", "Nombre", "   ", "«Nombre fiscal» no puede quedar vacío."},
        {"impossible date", "FAlta", "31/02/2026", "«Fecha de alta» debe ser una fecha dd/mm/aaaa."},
        {"amount in thousands", "RiesgoMaximo", "1.234,56", "«Riesgo máximo» debe ser un importe, como 12,50."},
    };
    MantenimientoTabla clientes = tabla(Descripciones::clientes());
    const QStringList antes = filas(QStringLiteral("Clientes"), columnasClientes);
    for (const CasoRechazado &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Every case starts from customer 1 as stored, changes one column, and also changes
        // Observ, so writing any part of the record would show in the snapshot.
        MantenimientoTabla::Registro registro = *clientes.cargar(QStringLiteral("1"));
        registro.campos[QString::fromLatin1(caso.columna)] = QString::fromUtf8(caso.texto);
        registro.campos[QStringLiteral("Observ")] = QStringLiteral("no debe guardarse");
        const auto aviso = clientes.guardar(registro);
        ASSERT_TRUE(aviso);
        EXPECT_EQ(aviso->mensaje, QString::fromUtf8(caso.mensaje));
        // The aviso names the failing column as well as the message.
        EXPECT_EQ(aviso->campo, QString::fromLatin1(caso.columna));
    }
    EXPECT_EQ(filas(QStringLiteral("Clientes"), columnasClientes), antes);

    // A code with letters is refused on saving, and no row is added.
    MantenimientoTabla::Registro letras = clientes.nuevo(QStringLiteral("12a"));
    letras.campos[QStringLiteral("Nombre")] = QStringLiteral("Código con letras");
    const auto aviso = clientes.guardar(letras);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->mensaje, QStringLiteral("El código de cliente debe ser un número entero mayor que cero."));
    EXPECT_EQ(filas(QStringLiteral("Clientes"), columnasClientes), antes);
}

// The terms of a payment form's due dates are typed in its window and kept in its row.
TEST_P(MantenimientoTablaTest, APaymentFormKeepsTheTermsOfItsDueDates)
{
    const QStringList columnas = {"Codigo", "Nombre", "GenerarPrev", "NroVtos", "PrimerVto", "RestoVtos", "TipoDoc"};
    MantenimientoTabla formas = tabla(Descripciones::formasPago());
    MantenimientoTabla::Registro registro = *formas.cargar(QStringLiteral("2"));
    registro.campos[QStringLiteral("GenerarPrev")] = QStringLiteral("1");
    registro.campos[QStringLiteral("NroVtos")] = QStringLiteral("3");
    registro.campos[QStringLiteral("PrimerVto")] = QStringLiteral("30");
    registro.campos[QStringLiteral("RestoVtos")] = QStringLiteral("30");
    registro.campos[QStringLiteral("TipoDoc")] = QStringLiteral("2");
    const auto aviso = formas.guardar(registro);
    ASSERT_FALSE(aviso) << aviso->mensaje.toStdString();
    // Contado keeps its stored terms; only form 2 changed.
    EXPECT_EQ(filas(QStringLiteral("Formas_Pago"), columnas),
              (QStringList{QStringLiteral("1|Contado|0|1|0|0|0"), QStringLiteral("2|Giro a 30 días|1|3|30|30|2")}));
    EXPECT_EQ(tabla(Descripciones::formasPago()).cargar(QStringLiteral("2"))->campos, registro.campos);

    const QStringList antes = filas(QStringLiteral("Formas_Pago"), columnas);
    for (const auto &[columna, texto, mensaje] :
         {std::tuple{"NroVtos", "100", "«Número de vencimientos» debe estar entre 0 y 99."},
          std::tuple{"PrimerVto", "-30", "«Días al primer vencimiento» debe estar entre 0 y 999."}}) {
        SCOPED_TRACE(columna);
        // Each bad value goes into a copy of the saved record, so only its range is at fault.
        MantenimientoTabla::Registro mal = registro;
        mal.campos[QString::fromLatin1(columna)] = QString::fromLatin1(texto);
        const auto rechazo = formas.guardar(mal);
        ASSERT_TRUE(rechazo);
        EXPECT_EQ(rechazo->mensaje, QString::fromUtf8(mensaje));
    }
    EXPECT_EQ(filas(QStringLiteral("Formas_Pago"), columnas), antes);
}

TEST_P(MantenimientoTablaTest, GridRowsAreCheckedAndAFailedSaveLeavesTheOldRows)
{
    MantenimientoTabla articulos = tabla(Descripciones::articulos());
    MantenimientoTabla::Registro agua = *articulos.cargar(QStringLiteral("100"));
    // Article 100's bar code is saved again as principal before the snapshots, so they hold the
    // saved grids.
    agua.rejillas[1] = {{QStringLiteral("8410000000017"), QStringLiteral("1")}};
    ASSERT_FALSE(articulos.guardar(agua));
    const QStringList precios = filas(QStringLiteral("Articulos_Tarifas"), {"Cod_Empresa", "Cod_Tarifa", "Cod_Articulo", "Pvp", "Dto"});
    const QStringList barras = filas(QStringLiteral("Articulos_CBarras"), {"Cod_Empresa", "Cod_Barras", "Cod_Articulo", "Principal"});

    MantenimientoTabla::Registro otro = *articulos.cargar(QStringLiteral("101"));
    otro.rejillas[0][0][1] = QStringLiteral("0,80");
    // Article 101 asks for article 100's bar code: the refusal names the owner, and rejilla 1
    // points to the bar code grid.
    otro.rejillas[1] = {{QStringLiteral("8410000000017"), QStringLiteral("0")}};
    auto aviso = articulos.guardar(otro);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->mensaje, QStringLiteral("«Código de barras» 8410000000017 ya lo tiene el código 100 de artículo."));
    EXPECT_EQ(aviso->rejilla, 1);

    // Two rows with the same bar code and different Principal are one repeated row; the number in
    // the message starts at 1.
    otro.rejillas[1] = {{QStringLiteral("123"), QStringLiteral("0")}, {QStringLiteral("123"), QStringLiteral("1")}};
    aviso = articulos.guardar(otro);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->mensaje, QStringLiteral("Códigos de barras, fila 2: la fila está repetida."));

    otro.rejillas[1].clear();
    // The price of 0,80 typed in the first row is not written either, as the snapshot of prices
    // shows.
    otro.rejillas[0][1][1] = QStringLiteral("uno");
    aviso = articulos.guardar(otro);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->mensaje, QStringLiteral("Precios por tarifa, fila 2: «PVP» debe ser un importe, como 12,50."));
    EXPECT_EQ(filas(QStringLiteral("Articulos_Tarifas"), {"Cod_Empresa", "Cod_Tarifa", "Cod_Articulo", "Pvp", "Dto"}), precios);
    EXPECT_EQ(filas(QStringLiteral("Articulos_CBarras"), {"Cod_Empresa", "Cod_Barras", "Cod_Articulo", "Principal"}), barras);
}

TEST_P(MantenimientoTablaTest, ANewRecordNeverOverwritesOneSavedMeanwhile)
{
    MantenimientoTabla zonas = tabla(Descripciones::zonas());
    // Code 2 is zone 'Sur', so a new record with that code is refused and the stored name stays.
    MantenimientoTabla::Registro registro = zonas.nuevo(QStringLiteral("2"));
    registro.campos[QStringLiteral("Nombre")] = QStringLiteral("Centro");
    const auto aviso = zonas.guardar(registro);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->mensaje, QStringLiteral("Ya existe un registro de zona con el código 2."));
    EXPECT_EQ(zonas.cargar(QStringLiteral("2"))->campos.value(QStringLiteral("Nombre")), QStringLiteral("Sur"));
}

TEST_P(MantenimientoTablaTest, ACodeInUseIsNotDeleted)
{
    struct Caso
    {
        const DescripcionTabla &descripcion;
        const char *codigo;
        const char *mensaje;
        const char *tabla;
    };
    // Zones have no company: zone 2 is used only by the other company's customer and is still
    // refused.
    const Caso casos[] = {
        {Descripciones::zonas(), "1", "No se puede borrar el código 1 de zona: lo usan clientes.", "Zonas"},
        {Descripciones::zonas(), "2", "No se puede borrar el código 2 de zona: lo usan clientes.", "Zonas"},
        {Descripciones::familias(), "2", "No se puede borrar el código 2 de familia: lo usan artículos.", "Familias_1"},
        {Descripciones::articulos(), "100", "No se puede borrar el código 100 de artículo: lo usan existencias por almacén.", "Articulos"},
        {Descripciones::almacenes(), "1", "No se puede borrar el código 1 de almacén: lo usan existencias de artículos.", "Almacenes"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        const QStringList antes = filas(QString::fromLatin1(caso.tabla), {"Codigo"});
        const auto aviso = tabla(caso.descripcion).borrar(QString::fromLatin1(caso.codigo));
        ASSERT_TRUE(aviso);
        EXPECT_EQ(aviso->mensaje, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(filas(QString::fromLatin1(caso.tabla), {"Codigo"}), antes);
    }
}

TEST_P(MantenimientoTablaTest, ACodeThatASalesDocumentNamesIsNotDeleted)
{
    QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/catalogue/borrado/documentos.json"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonObject datos = QJsonDocument::fromJson(fichero.readAll(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // The catalogue part of the file is loaded once; each case then loads its own documents.
    DataLoader::load(db->main, db->accounting, datos.value(QStringLiteral("catalogo")).toArray());

    for (const QJsonValue &valor : datos.value(QStringLiteral("casos")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("nombre")).toString().toStdString());
        const DescripcionTabla *descripcion = Descripciones::porVentana(caso.value(QStringLiteral("ventana")).toString());
        ASSERT_TRUE(descripcion);
        const QString codigo = caso.value(QStringLiteral("codigo")).toString();
        const QJsonArray documentos = caso.value(QStringLiteral("documentos")).toArray();
        DataLoader::load(db->main, db->accounting, documentos);
        // The search table of the description gives the table and code column to snapshot.
        const TablaCodigos &codigos = descripcion->busqueda.tabla;
        const QStringList antes = filas(codigos.tabla, {codigos.columnaCodigo});

        const auto aviso = tabla(*descripcion).borrar(codigo);
        if (caso.contains(QStringLiteral("mensaje"))) {
            // A missing refusal compares as an empty message, so the test fails on the message
            // without touching a null aviso.
            EXPECT_EQ(aviso ? aviso->mensaje : QString(), caso.value(QStringLiteral("mensaje")).toString());
            EXPECT_EQ(filas(codigos.tabla, {codigos.columnaCodigo}), antes);
        } else {
            EXPECT_FALSE(aviso) << aviso->mensaje.toStdString();
            EXPECT_FALSE(tabla(*descripcion).cargar(codigo));
        }
        // The document tables hold nothing else: the next case starts without this one's rows.
        for (const QJsonValue &documento : documentos)
            db->main.execute(QStringLiteral("DELETE FROM %1").arg(documento.toObject().value(QStringLiteral("tabla")).toString()));
    }
}

TEST_P(MantenimientoTablaTest, AFreeCodeIsDeletedWithItsOwnRowsOnly)
{
    MantenimientoTabla articulos = tabla(Descripciones::articulos());
    MantenimientoTabla::Registro atun = *articulos.cargar(QStringLiteral("201"));
    // Saving a price for 201 and one for 200 leaves two rows in Articulos_Tarifas; deleting 201
    // must leave exactly 200's row.
    atun.rejillas[0][0][1] = QStringLiteral("3.10");
    atun.rejillas[1] = {{QStringLiteral("8480000000201"), QStringLiteral("1")}};
    ASSERT_FALSE(articulos.guardar(atun));
    MantenimientoTabla::Registro otro = *articulos.cargar(QStringLiteral("200"));
    otro.rejillas[0][0][1] = QStringLiteral("2.95");
    ASSERT_FALSE(articulos.guardar(otro));

    ASSERT_FALSE(articulos.borrar(QStringLiteral("201")));
    EXPECT_FALSE(articulos.cargar(QStringLiteral("201")));
    // The bar code saved for 201 goes with it.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos_CBarras WHERE Cod_Articulo = 201")).toInt(), 0);
    EXPECT_EQ(filas(QStringLiteral("Articulos_Tarifas"), {"Cod_Empresa", "Cod_Tarifa", "Cod_Articulo", "Pvp", "Dto"}).size(), 1) << "the other article keeps its price";
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Codigo = 100")).toInt(), 2)
        << "the article of the same code of another company stays";
}

INSTANTIATE_ON_BOTH_ENGINES(MantenimientoTablaTest);

} // namespace
