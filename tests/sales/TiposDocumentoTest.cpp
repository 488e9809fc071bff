/*
 * Checks the TiposDocumento registry of document kinds. One test runs on both engines and grants
 * security functions to a user's group. It checks that only the invoice's rectifying operations
 * depend on those functions, and that every other kind offers all of its operations whatever is
 * granted. Plain tests check the titles built from company alias parameters, which kinds Buscar
 * finds, the table names of the technical-service family, and the saved-document message from
 * Grabado.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "platform/services/ManualClock.h"
#include "sales/documento/TiposDocumento.h"
#include "security/clsSeguridad.h"

namespace {

// Keeps the operations' texts in their order, so the comparisons also check the order in which
// they are offered.
QStringList textos(const QList<Operacion> &operaciones)
{
    QStringList lista;
    for (const Operacion &operacion : operaciones)
        lista << operacion.texto;
    return lista;
}

using TiposDocumentoTest = EngineTest;

// The rectifying operations of invoices are offered only to users whose group holds their
// function; no other kind depends on the functions.
TEST_P(TiposDocumentoTest, RectifyingInvoicesAreOfferedByTheFunctionsTheUserHolds)
{
    db->installSchema();
    // User 5 belongs to group 7, and every grant below goes to group 7, so the user holds
    // functions only through that group.
    db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Nombre) VALUES (5, 'ana', 'Ana')"));
    db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 7)"));
    ScriptedDialogService dialogos;
    const clsSeguridad seguridad(db->main, dialogos);
    struct Caso
    {
        QList<int> funciones;   // held by the user's group
        QStringList factura;    // operations offered on an invoice
    };
    // With no function, only Factura and Abono APA are offered. Function 3 adds the credit
    // rectification and 4 adds the return. 6 shows nothing of its own among the invoice
    // operations.
    const Caso casos[] = {
        {{}, {"Factura", "Abono APA"}},
        {{3}, {"Factura", "F.Rect. - Abono", "Abono APA"}},
        {{4}, {"Factura", "F.Rect. - Devolución", "Abono APA"}},
        {{3, 4, 6}, {"Factura", "F.Rect. - Abono", "F.Rect. - Devolución", "Abono APA"}},
    };
    // Holds what each other kind offered in earlier cases, so a later case with other grants must
    // offer exactly the same.
    QMap<int, QStringList> otrosTipos;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::PrintToString(caso.funciones));
        // Clearing the grants first leaves each case with only its own functions.
        db->main.execute(QStringLiteral("DELETE FROM SGD_Funciones_Grupos"));
        for (const int funcion : caso.funciones)
            db->main.execute(QStringLiteral("INSERT INTO SGD_Funciones_Grupos (Cod_Funcion, Cod_Grupo) VALUES (?, 7)"), {funcion});
        // The user is loaded again in each case, after that case's grants are written.
        clsUsuario usuario(db->main);
        ASSERT_TRUE(usuario.Cargar(5));

        EXPECT_EQ(textos(TiposDocumento::Buscar(TipoDoc::Factura)->Operaciones(seguridad, usuario)), caso.factura);
        for (const TipoDocumento &tipo : TiposDocumento::Todos()) {
            if (tipo.tipoDoc == TipoDoc::Factura)
                continue;
            const QStringList ofrecidas = textos(tipo.Operaciones(seguridad, usuario));
            // On the first case the default is the list itself, so the check only starts to bite
            // from the second case on.
            EXPECT_EQ(ofrecidas, otrosTipos.value(tipo.tipoDoc, ofrecidas)) << tipo.tipoDoc;
            // Nothing is filtered out for these kinds: every operation they declare is offered.
            EXPECT_EQ(ofrecidas.size(), tipo.operaciones.size()) << tipo.tipoDoc;
            otrosTipos.insert(tipo.tipoDoc, ofrecidas);
        }
    }
    // No security check may open a dialog.
    EXPECT_EQ(dialogos.count(), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(TiposDocumentoTest);

// The company's alias of a kind follows its title after two blanks, in parentheses.
TEST(TiposDocumento, TheTitleCarriesTheCompanysAliasForTheKind)
{
    struct Caso
    {
        int tipoDoc;
        const char *parametro;
        const char *alias;
        const char *titulo;
    };
    // An empty alias leaves the bare title, with no blanks or parentheses.
    const Caso casos[] = {
        {TipoDoc::Factura, "FactExt_FacturaAlias", "", "FACTURACIÓN"},
        {TipoDoc::Factura, "FactExt_FacturaAlias", "Tickets", "FACTURACIÓN  (Tickets)"},
        {TipoDoc::AlbaranFacturable, "FactExt_AlbaranAlias", "Notas de entrega", "ALBARÁN FACTURABLE  (Notas de entrega)"},
        {TipoDoc::AlbaranLogistica, "FactExt_AlbaranLogAlias", "O'Brien", "ALBARÁN LOGÍSTICA  (O'Brien)"},
        // Kinds without an alias of their own ignore every alias.
        {TipoDoc::Presupuesto, "FactExt_FacturaAlias", "Tickets", "PRESUPUESTO"},
        {TipoDoc::AlbaranServicioTecnico, "FactExt_AlbaranAlias", "Notas", "ALBARAN DE SERVICIO ASISTENCIA TÉCNICA"},
    };
    const ManualClock reloj(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.titulo);
        // A default Connection is enough, so the title comes from the parameters alone.
        clsEmpresa empresa(Connection(), reloj);
        empresa.setParametro(QString::fromUtf8(caso.parametro), QString::fromUtf8(caso.alias));
        EXPECT_EQ(TiposDocumento::Buscar(caso.tipoDoc)->Titulo(empresa), QString::fromUtf8(caso.titulo));
    }
}

// Kind 7 is checked with invoices but has no window of its own. Kind 6 keeps its notes in a
// family of their own, apart from the billable notes that batch invoicing reads, with the serials
// and locations its lines take.
TEST(TiposDocumento, OnlyTheKindsWithASetUpAreFoundAndTechnicalServiceHasItsOwnFamily)
{
    // Kinds 0, 7 and 9 have no set-up, so Buscar gives a null pointer.
    for (const int sinTipo : {0, 7, 9})
        EXPECT_EQ(TiposDocumento::Buscar(sinTipo), nullptr) << sinTipo;
    for (const TipoDocumento &tipo : TiposDocumento::Todos())
        EXPECT_EQ(TiposDocumento::Buscar(tipo.tipoDoc), &tipo);
    const FamiliaDocumento &sat = TiposDocumento::Buscar(TipoDoc::AlbaranServicioTecnico)->familia;
    EXPECT_EQ(sat.cabecera, QStringLiteral("Albaranes_SAT"));
    // The serials and locations tables take their names from the header table plus a suffix.
    EXPECT_EQ(sat.numerosSerie(), QStringLiteral("Albaranes_SAT_NSeries"));
    EXPECT_EQ(sat.tablaUbicaciones(), QStringLiteral("Albaranes_SAT_Ubicaciones"));
    EXPECT_NE(sat.cabecera, TiposDocumento::Buscar(TipoDoc::AlbaranFacturable)->familia.cabecera);
}

} // namespace

TEST(TiposDocumento, TheStoredMessageNamesTheDocumentAsAClerkWould)
{
    // The message uses series/number, and the word for "saved" agrees with the document's noun:
    // grabado for an albarán, grabada for a factura or proforma.
    EXPECT_EQ(TiposDocumento::Grabado(TipoDoc::AlbaranFacturable, 2, 37), QStringLiteral("Albarán 2/37 grabado."));
    EXPECT_EQ(TiposDocumento::Grabado(TipoDoc::Factura, 1, 12), QStringLiteral("Factura 1/12 grabada."));
    EXPECT_EQ(TiposDocumento::Grabado(TipoDoc::Proforma, 3, 4), QStringLiteral("Proforma 3/4 grabada."));
}
