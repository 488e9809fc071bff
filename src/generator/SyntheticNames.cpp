/*
 * Holds the fixed word lists of the synthetic catalogue and composes names from them with picks
 * drawn from a DeterministicRandom. Each list is a function-local static, built once on its first
 * call and shared by reference with every caller. The names depend only on the lists and on the
 * values the random source returns. The positions of families and brands also fix their codes,
 * since GeneratorCompany numbers them with named in list order.
 */
#include "generator/SyntheticNames.h"

namespace {

// Splits a UTF-8 literal at each '|', so accented words are kept intact.
QStringList words(const char *list)
{
    return QString::fromUtf8(list).split(QLatin1Char('|'));
}

const QStringList &surnames()
{
    // Drawn twice per person and company name. The two draws are independent, so both surnames can
    // come out the same.
    static const QStringList list = words("Santana|Suárez|Rodríguez|Hernández|González|Déniz|Medina|Ojeda|Quintana|Cabrera|Perdomo|"
                                          "Betancor|Afonso|Padrón|Mendoza|Álamo|Trujillo|Sosa|Melián|Navarro|Alemán|Bolaños|"
                                          "Castellano|Marrero|Rivero|Falcón|Monzón|Armas|Jiménez|Delgado|Acosta|Cruz");
    return list;
}

const QStringList &givenNames()
{
    static const QStringList list = words("José|María|Carmen|Antonio|Juan|Francisco|Dolores|Pino|Candelaria|Yeray|Ayoze|Cathaysa|"
                                          "Nayra|Acorán|Himar|Tania|Domingo|Nieves|Óscar|Raquel|Sergio|Elena|Jonay|Idaira");
    return list;
}

} // namespace

const QList<SyntheticFamily> &SyntheticNames::families()
{
    // Fields follow SyntheticFamily: name, IGIC type, IVA type, products, variants, formats,
    // minimum and maximum unit cost in cents, units per box, expiry and eco fee. For example,
    // "Aguas" has IGIC type 3, IVA type 2, a cost from 12 to 140 cents, and boxes of 6, 12 or 24.
    // Omitted trailing fields keep their defaults, so only the entry with a trailing 3 carries an
    // eco fee. Every tax type here is one that GeneratorCompany adds to Impuestos_Tipos when that
    // table is empty.
    static const QList<SyntheticFamily> list{
        {QStringLiteral("Aguas"), 3, 2, words("Agua mineral|Agua de manantial|Agua con gas"), words("natural|baja en sodio|sin gas"),
         words("0,33 L|0,5 L|1,5 L|5 L|8 L"), 12, 140, {6, 12, 24}},
        {QStringLiteral("Refrescos y zumos"), 2, 2, words("Refresco de naranja|Refresco de limón|Refresco de cola|Zumo de piña|Néctar de melocotón|Bebida isotónica|Tónica"),
         words("sin azúcar|clásico|light|sin burbujas"), words("0,25 L|0,33 L lata|1 L|1,5 L|2 L"), 18, 160, {6, 12, 24}, true},
        {QStringLiteral("Cervezas"), 1, 1, words("Cerveza rubia|Cerveza tostada|Cerveza sin alcohol|Cerveza de trigo|Cerveza especial"),
         words("lager|pilsen|0,0|extra"), words("0,20 L|0,33 L lata|0,33 L botella|1 L|barril 30 L"), 35, 9500, {6, 12, 24}, true},
        {QStringLiteral("Vinos"), 1, 1, words("Vino tinto|Vino blanco|Vino rosado|Vino malvasía|Vino afrutado"),
         words("joven|crianza|barrica|seco|semidulce"), words("0,75 L|1,5 L|bag in box 3 L"), 250, 2400, {6, 12}},
        {QStringLiteral("Licores"), 4, 1, words("Ron miel|Licor de plátano|Crema de whisky|Licor de hierbas|Anís"),
         words("tradicional|reserva|suave"), words("0,7 L|1 L"), 450, 1800, {6, 12}},
        {QStringLiteral("Destilados premium"), 5, 1, words("Ron añejo|Whisky de malta|Ginebra|Vodka|Brandy"),
         words("12 años|reserva especial|edición limitada|premium"), words("0,7 L|1 L|estuche 0,7 L"), 1500, 6500, {6}},
        {QStringLiteral("Lácteos"), 3, 3, words("Leche entera|Leche semidesnatada|Leche sin lactosa|Yogur natural|Batido de chocolate|Nata para cocinar"),
         words("fresca|UHT|pack ahorro"), words("1 L|pack 6 x 1 L|pack 4 x 125 g|200 ml"), 40, 650, {6, 12}, true},
        {QStringLiteral("Conservas"), 2, 2, words("Atún en aceite|Sardinas en tomate|Mejillones en escabeche|Maíz dulce|Garbanzos cocidos|Tomate triturado"),
         words("de oliva|natural|picante"), words("lata 80 g|pack 3 x 80 g|tarro 400 g|lata 1 kg"), 45, 900, {12, 24, 48}, true},
        {QStringLiteral("Aceites y vinagres"), 3, 3, words("Aceite de oliva virgen extra|Aceite de girasol|Aceite de oliva suave|Vinagre de vino|Vinagre de manzana"),
         words("primera prensada|refinado|ecológico"), words("0,5 L|1 L|5 L garrafa"), 90, 2200, {6, 12}},
        {QStringLiteral("Pasta, arroz y legumbres"), 3, 3, words("Espaguetis|Macarrones|Arroz redondo|Arroz largo|Lentejas pardinas|Garbanzos|Judías blancas"),
         words("extra|integral|ecológico"), words("500 g|1 kg|5 kg"), 35, 600, {10, 12, 20}},
        {QStringLiteral("Café e infusiones"), 2, 2, words("Café molido|Café en grano|Café soluble|Manzanilla|Té verde|Cacao en polvo"),
         words("natural|mezcla|descafeinado"), words("250 g|500 g|1 kg|caja 25 bolsitas"), 90, 1600, {6, 10, 12}},
        {QStringLiteral("Galletas y dulces"), 2, 2, words("Galletas María|Galletas de chocolate|Bizcochos|Magdalenas|Turrón de almendra|Rosquetes"),
         words("tradicional|sin azúcar|familiar"), words("200 g|400 g|800 g|caja 1 kg"), 60, 900, {10, 12, 20}, true},
        {QStringLiteral("Aperitivos y frutos secos"), 2, 2, words("Papas fritas|Almendras tostadas|Cacahuetes|Pipas de girasol|Aceitunas rellenas|Palomitas"),
         words("con sal|sin sal|al punto de sal|picantes"), words("40 g|150 g|300 g|bolsa 1 kg"), 25, 700, {12, 24}},
        {QStringLiteral("Productos canarios"), 3, 3, words("Gofio de millo|Gofio de trigo|Mojo rojo|Mojo verde|Queso semicurado de cabra|Miel de palma"),
         words("tradicional|artesano|de la tierra"), words("250 g|500 g|1 kg|tarro 200 ml"), 120, 1800, {6, 10, 12}, true},
        {QStringLiteral("Limpieza del hogar"), 1, 1, words("Lejía|Friegasuelos|Lavavajillas a mano|Detergente líquido|Suavizante|Limpiacristales|Desengrasante"),
         words("perfumada|limón|pino|marsella|concentrado"), words("1 L|1,5 L|3 L|5 L garrafa|40 lavados"), 60, 1200, {6, 12, 15}},
        {QStringLiteral("Higiene personal"), 1, 1, words("Gel de baño|Champú|Pasta de dientes|Desodorante|Jabón de manos|Crema hidratante"),
         words("aloe vera|familiar|sensible|frescor"), words("250 ml|500 ml|750 ml|pack 2 x 75 ml"), 70, 600, {6, 12}},
        {QStringLiteral("Papel y celulosa"), 1, 1, words("Papel higiénico|Rollo de cocina|Servilletas|Pañuelos de papel|Mantel de papel"),
         words("doble capa|triple capa|industrial"), words("pack 4|pack 12|pack 36|paquete 100"), 90, 1500, {4, 6, 10}},
        {QStringLiteral("Menaje desechable"), 1, 1, words("Vasos de cartón|Platos de cartón|Cubiertos de madera|Bolsas de basura|Film transparente|Papel de aluminio"),
         words("compostables|reforzados|grandes"), words("paquete 25|paquete 50|rollo 30 m|rollo 100 m"), 50, 900, {10, 20, 40}},
        {QStringLiteral("Pilas e iluminación"), 1, 1, words("Pila alcalina|Pila recargable|Bombilla LED|Tubo LED|Linterna"),
         words("AA|AAA|E27 10 W|E14 5 W|de bolsillo"), words("blíster 2|blíster 4|unidad|caja 10"), 80, 1400, {10, 12}, false, 3},
        {QStringLiteral("Tabaco"), 6, 1, words("Cigarrillos rubio|Tabaco de liar|Puros canarios|Papel de fumar"),
         words("suave|clásico|mentolado"), words("cajetilla 20|cartón 10 cajetillas|bolsa 30 g|caja 25"), 300, 4500, {10, 50}},
    };
    return list;
}

const QStringList &SyntheticNames::brands()
{
    // GeneratorCompany stores these as Marcas codes 1..n in this order. supplierName also draws
    // from this list.
    static const QStringList list = words(
        "Fuente del Valle|Isla Verde|Roque Blanco|Atlántica|La Molina|Granja Tamadaba|Brisa Canaria|Cumbre Alta|Costa Norte|Malpaís|"
        "Tabaiba|Los Tilos|Alisios|Bandama|El Drago|Marea Azul|Sol de Canarias|Guayadeque|Tindaya|Timanfaya|Finca Amagro|Valle Gran Rey|"
        "Las Cañadas|Barranco Hondo|Puerto Chico|Casa Melián|Hogar Limpio|Brillo Isleño|Nube Suave|Luz Atlántica");
    return list;
}

const QList<SyntheticTown> &SyntheticNames::towns()
{
    // Fields follow SyntheticTown. Only the last four entries set peninsula, and the provinces
    // appear in the same order as the zones GeneratorCompany adds.
    static const QList<SyntheticTown> list{
        {QStringLiteral("Las Palmas de Gran Canaria"), QStringLiteral("Las Palmas"), 35001, QStringLiteral("928")},
        {QStringLiteral("Telde"), QStringLiteral("Las Palmas"), 35200, QStringLiteral("928")},
        {QStringLiteral("Arucas"), QStringLiteral("Las Palmas"), 35400, QStringLiteral("928")},
        {QStringLiteral("Gáldar"), QStringLiteral("Las Palmas"), 35460, QStringLiteral("928")},
        {QStringLiteral("Vecindario"), QStringLiteral("Las Palmas"), 35110, QStringLiteral("928")},
        {QStringLiteral("Maspalomas"), QStringLiteral("Las Palmas"), 35100, QStringLiteral("928")},
        {QStringLiteral("Puerto del Rosario"), QStringLiteral("Las Palmas"), 35600, QStringLiteral("928")},
        {QStringLiteral("Arrecife"), QStringLiteral("Las Palmas"), 35500, QStringLiteral("928")},
        {QStringLiteral("Santa Cruz de Tenerife"), QStringLiteral("Santa Cruz de Tenerife"), 38001, QStringLiteral("922")},
        {QStringLiteral("San Cristóbal de La Laguna"), QStringLiteral("Santa Cruz de Tenerife"), 38200, QStringLiteral("922")},
        {QStringLiteral("Puerto de la Cruz"), QStringLiteral("Santa Cruz de Tenerife"), 38400, QStringLiteral("922")},
        {QStringLiteral("Adeje"), QStringLiteral("Santa Cruz de Tenerife"), 38670, QStringLiteral("922")},
        {QStringLiteral("Los Llanos de Aridane"), QStringLiteral("Santa Cruz de Tenerife"), 38760, QStringLiteral("922")},
        {QStringLiteral("San Sebastián de La Gomera"), QStringLiteral("Santa Cruz de Tenerife"), 38800, QStringLiteral("922")},
        {QStringLiteral("Valverde"), QStringLiteral("Santa Cruz de Tenerife"), 38900, QStringLiteral("922")},
        {QStringLiteral("Madrid"), QStringLiteral("Madrid"), 28001, QStringLiteral("91"), true},
        {QStringLiteral("Sevilla"), QStringLiteral("Sevilla"), 41001, QStringLiteral("954"), true},
        {QStringLiteral("Valencia"), QStringLiteral("Valencia"), 46001, QStringLiteral("96"), true},
        {QStringLiteral("Málaga"), QStringLiteral("Málaga"), 29001, QStringLiteral("952"), true},
    };
    return list;
}

QString SyntheticNames::article(DeterministicRandom &random, const SyntheticFamily &family, const QString &brand)
{
    // Joins a product, a variant, the given brand and a format, for example "Agua mineral natural
    // Isla Verde 1,5 L".
    return QStringLiteral("%1 %2 %3 %4").arg(random.pick(family.products), random.pick(family.variants), brand, random.pick(family.formats));
}

SyntheticTrade SyntheticNames::customerTrade(DeterministicRandom &random)
{
    static const QStringList hospitality = words("Bar|Cafetería|Restaurante|Hotel|Guachinche|Bodegón");
    static const QStringList shops = words("Supermercado|Autoservicio|Kiosco|Panadería|Tienda|Dulcería|Frutería|Minimercado");
    static const QStringList names = words("Las Palmeras|El Roque|La Marea|San Telmo|Los Almendros|El Puerto|La Plaza|El Charco|"
                                           "La Isleta|Vegueta|Triana|El Risco|La Cumbre|Las Canteras|El Confital|La Caleta|"
                                           "El Muelle|Los Dragos|La Laurisilva|El Tagoror|La Fuente|Los Pinos|El Pajar|La Sal");
    // The same flag picks the prefix list and is returned with the name, so a bar or hotel name
    // always comes back marked as hospitality, and a shop name never does.
    const bool servesFood = random.chance(40);
    return {QStringLiteral("%1 %2").arg(random.pick(servesFood ? hospitality : shops), random.pick(names)), servesFood};
}

QString SyntheticNames::personName(DeterministicRandom &random)
{
    return QStringLiteral("%1 %2 %3").arg(random.pick(givenNames()), random.pick(surnames()), random.pick(surnames()));
}

QString SyntheticNames::companyName(DeterministicRandom &random)
{
    static const QStringList forms = words("Hermanos|Comercial|Hostelería|Alimentación|Servicios|Inversiones");
    static const QStringList legal = words("S.L.|S.A.|S.L.U.|S.C.");
    // Joins a business form, two surnames and a legal form, as in the example in the header.
    return QStringLiteral("%1 %2 %3, %4").arg(random.pick(forms), random.pick(surnames()), random.pick(surnames()), random.pick(legal));
}

QString SyntheticNames::supplierName(DeterministicRandom &random)
{
    static const QStringList forms = words("Distribuciones|Industrias|Bodegas|Embotelladora|Conservas|Importaciones|Productos|Comercial");
    static const QStringList legal = words("S.L.|S.A.");
    // Joins a business form, a brand, a surname and one of only two legal forms, so supplier names
    // reuse the catalogue's brands.
    return QStringLiteral("%1 %2 %3, %4").arg(random.pick(forms), random.pick(brands()), random.pick(surnames()), random.pick(legal));
}

QString SyntheticNames::street(DeterministicRandom &random)
{
    static const QStringList kinds = words("C/|Avda.|Plaza|Camino|Ctra.");
    static const QStringList names = words("León y Castillo|Mesa y López|Tomás Morales|Pérez Galdós|Juan XXIII|Bravo Murillo|"
                                           "Tres de Mayo|La Marina|San Sebastián|El Sol|La Luna|Los Majuelos|El Cardonal|"
                                           "Doctor Negrín|Alcalde Díaz Saavedra|Rafael Cabrera");
    // The first arg fills %1 and %2 with the street kind and name. The chained arg then fills the
    // remaining %3 with a number from between(1, 250).
    return QStringLiteral("%1 %2, %3").arg(random.pick(kinds), random.pick(names)).arg(random.between(1, 250));
}
