/*
 * Checks Buscador against the shared test catalogue on each engine, both by looking up one name by
 * code and by searching codes by typed text up to a limit. Every search goes through a helper that
 * keeps only the codes, in the order Buscador returns them, so each expectation fixes both
 * membership and order. The cases cover the company boundary, letter case, bar codes, matches
 * inside names, wildcards taken literally, the exact code ranking first, and how many statements a
 * full list costs.
 */
#include "catalogue/Buscador.h"
#include "catalogue/Busquedas.h"
#include "catalogue/MaestrosDePrueba.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"

namespace {

class BuscadorTest : public CatalogoDePruebaTest
{
protected:

    // Builds a new Buscador on the main connection for the fixture's company on each call and
    // keeps each row's codigo in order; the default limit of 50 is above every list the catalogue
    // can give.
    QStringList codigos(const Busqueda &busqueda, const QString &texto, int limite = 50) const
    {
        QStringList todos;
        for (const Buscador::Fila &fila : Buscador(db->main, *empresa).buscar(busqueda, texto, limite))
            todos << fila.codigo;
        return todos;
    }
};

TEST_P(BuscadorTest, NamesByCodeWithinTheCompany)
{
    const Buscador buscador(db->main, *empresa);
    EXPECT_EQ(buscador.nombre(Busquedas::articulo(), 100), QStringLiteral("AGUA MINERAL 1,5 L"));
    EXPECT_EQ(buscador.nombre(Busquedas::tarifa(), 2), QStringLiteral("Mayoristas"));
    EXPECT_EQ(buscador.nombre(Busquedas::zona(), 2), QStringLiteral("Sur"));
    // Company 1 has only customer 1, so code 2 gives an empty answer that tests false.
    EXPECT_FALSE(buscador.nombre(Busquedas::cliente(), 2));
    const auto otra = empresaDePrueba(db->main, 2);
    // Both companies have an article 100, so the answer depends on the company as well as the
    // code.
    EXPECT_EQ(Buscador(db->main, *otra).nombre(Busquedas::articulo(), 100), QStringLiteral("AGUA DE OTRA EMPRESA"));
}

TEST_P(BuscadorTest, ArticlesByCodeOrAnyPartOfTheName)
{
    struct Caso
    {
        const char *texto;
        QStringList esperados;
    };
    // The empty text gives 101 before 100 because 'AGUA CON GAS' sorts before 'AGUA MINERAL';
    // 'atún' finding 'ATÚN EN ACEITE' and 'Atún claro' shows that accented letters match
    // regardless of case.
    const Caso casos[] = {
        {"", {"101", "100", "200", "201"}},          // by name, this company only
        {"AGUA", {"101", "100"}},
        {"agua", {"101", "100"}},                    // typed in small letters, stored in capitals
        {"atún", {"200", "201"}},                    // in capitals and with a capital initial
        {"AGUA M", {"100"}},
        {"100", {"100"}},                            // the code
        {"8410000000017", {"100"}},                  // a bar code
        {"8410000000024", {}},                       // a bar code of another company
        {"GUA", {"101", "100"}},                     // any part of the name
        {"aceite", {"200"}},
        {"MINERAL 1,5", {"100"}},
        {"'; DROP TABLE Articulos; --", {}},
        {"%", {}},
        {"_", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(codigos(Busquedas::articulo(), QString::fromUtf8(caso.texto)), caso.esperados);
    }
    // The empty text lists by name, so a limit of 2 keeps the first two names, 101 then 100.
    EXPECT_EQ(codigos(Busquedas::articulo(), {}, 2), (QStringList{"101", "100"})) << "the limit holds";
    // Results are ignored: each text only has to pass through the customer search without
    // disturbing the data, and the article count stays at the catalogue's 5.
    for (const QString &texto : textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR)))
        codigos(Busquedas::cliente(), texto);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos")).toInt(), 5);
}

// Names that begin with the text come before those that hold it further in; when the beginnings
// fill the list, the search inside the names, which no index serves, is not run at all.
TEST_P(BuscadorTest, BeginningsComeFirstAndAFullListAsksNoMore)
{
    // 'GUAYABA' begins with GUA, whereas both AGUA names only hold it further in.
    db->main.execute(QStringLiteral("INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion, Familia_1) VALUES (1, 102, 'GUAYABA', 1)"));
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("gua")), (QStringList{"102", "101", "100"}));
    const auto sentencias = [this](int limite) {
        const qint64 antes = db->main.statementCount();
        codigos(Busquedas::articulo(), QStringLiteral("gua"), limite);
        return db->main.statementCount() - antes;
    };
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("gua"), 1), QStringList{"102"});
    // With a limit of 1, 'GUAYABA' fills the list from the beginnings, so one statement fewer runs
    // than with a limit of 50, where the inside search also runs.
    EXPECT_EQ(sentencias(1) + 1, sentencias(50)) << "the inside search runs only while the list has room";
}

TEST_P(BuscadorTest, WildcardsTypedInTheNameAreTakenLiterally)
{
    db->main.execute(QStringLiteral("INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion) VALUES (1, 7, 'ZUMO 100% NARANJA'), "
                                    "(1, 8, 'VASO_GRANDE'), (1, 9, 'OFERTA ! 2X1')"));
    // Read as a pattern, "A%A" would match 'AGUA MINERAL 1,5 L', so the empty answer proves '%' is
    // matched as itself; the '!' of "! 2" is matched as itself too.
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("100%")), QStringList{"7"});
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("O_G")), QStringList{"8"});
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("! 2")), QStringList{"9"});
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("A%A")), QStringList{});
}

// Only the article picker searches inside names; other tables keep the search by the beginning.
TEST_P(BuscadorTest, OtherTablesAreSearchedByTheBeginningOfTheName)
{
    EXPECT_EQ(codigos(Busquedas::cliente(), QStringLiteral("Super")), QStringList{"1"});
    // 'Teror' is only inside the customer's name, so it finds nothing.
    EXPECT_EQ(codigos(Busquedas::cliente(), QStringLiteral("Teror")), QStringList{});
}

TEST_P(BuscadorTest, TheExactCodeComesFirst)
{
    db->main.execute(QStringLiteral("INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion) VALUES (1, 7, '200 SERVILLETAS'), "
                                    "(1, 8, '100 VASOS')"));
    // Code 200 comes first, then 201 because its bar code is '200', then 7 because its name begins
    // with 200.
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("200")), (QStringList{"200", "201", "7"}))
        << "the code, the article of that bar code, then the names";
    // With room for one row, the exact code 100 wins over '100 VASOS'.
    EXPECT_EQ(codigos(Busquedas::articulo(), QStringLiteral("100"), 1), QStringList{"100"});
}

INSTANTIATE_ON_BOTH_ENGINES(BuscadorTest);

} // namespace
