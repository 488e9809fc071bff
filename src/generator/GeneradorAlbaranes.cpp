/*
 * Reads the options for a run of delivery notes and then stores that many billable notes for the
 * generated company. Leer checks the options and builds a PedidoAlbaranes. generar takes the
 * company's first unblocked series, its first warehouse and the articles' first tariff. It
 * collects the customers that ClienteVenta::Admite accepts and up to ArticulosUsados plain
 * articles, and fixes one tax regime per customer tax area. Each note is typed line by line into
 * TablasTrabajo under a tool session and stored by GrabacionDocumento; a note refused for a
 * non-correlative date is retried at the series' latest date, and the first failure stops the run,
 * keeping the notes already stored.
 */
#include "generator/GeneradorAlbaranes.h"

#include "components/catalogue/clsClientes.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "generator/EmpresaGenerada.h"
#include "generator/MensajesRecogidos.h"
#include "platform/services/Clock.h"
#include "sales/cabecera/ClienteVenta.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/grabacion/NumeracionDocumentos.h"
#include "sales/impuestos/RegimenDocumento.h"
#include "startup/SesionHerramienta.h"

#include <QList>

#include <map>

namespace {

// The part of an article a line needs: its price is the Pvp of the chosen tariff.
struct Articulo
{
    int codigo = 0;
    QString descripcion;
    Currency precio;
    int tipoImpuesto = 0;
};

// Cap on the articles read, bound as the last query parameter through the dialect's limit clause.
constexpr int ArticulosUsados = 2000;
// Bounds the retries of one note while other generators keep moving the series' date forward.
constexpr int MaximoIntentos = 1000;

} // namespace

// Returns nullopt with problema set at the first bad option; an absent option reads as empty, so
// toInt fails and --albaranes is required, while an absent --lineas keeps the default.
std::optional<PedidoAlbaranes> PedidoAlbaranes::Leer(const std::function<QString(const QString &)> &opcion, QString &problema)
{
    PedidoAlbaranes pedido;
    bool numero = false;
    pedido.albaranes = opcion(QStringLiteral("--albaranes")).toInt(&numero);
    if (!numero || pedido.albaranes < 1) {
        problema = QStringLiteral("El valor de --albaranes debe ser un número entero mayor que 0.");
        return std::nullopt;
    }
    if (!opcion(QStringLiteral("--lineas")).isEmpty()) {
        pedido.lineas = opcion(QStringLiteral("--lineas")).toInt(&numero);
        if (!numero || pedido.lineas < 1 || pedido.lineas > MaximoLineas) {
            problema = QStringLiteral("El valor de --lineas debe ser un número entero entre 1 y %1.").arg(MaximoLineas);
            return std::nullopt;
        }
    }
    const QString desde = opcion(QStringLiteral("--desde"));
    const QString hasta = opcion(QStringLiteral("--hasta"));
    // One date without the other is refused.
    if (desde.isEmpty() != hasta.isEmpty()) {
        problema = QStringLiteral("--desde y --hasta van juntas.");
        return std::nullopt;
    }
    if (!desde.isEmpty()) {
        pedido.desde = QDate::fromString(desde, Qt::ISODate);
        pedido.hasta = QDate::fromString(hasta, Qt::ISODate);
        // Equal dates are accepted and give a one-day range.
        if (!pedido.desde.isValid() || !pedido.hasta.isValid() || pedido.hasta < pedido.desde) {
            problema = QStringLiteral("Las fechas se escriben AAAA-MM-DD y --hasta no puede ser anterior a --desde.");
            return std::nullopt;
        }
    }
    return pedido;
}

GeneradorAlbaranes::GeneradorAlbaranes(Connection conexion, const Clock &reloj) : m_conexion(std::move(conexion)), m_reloj(reloj)
{
}

AlbaranesGenerados GeneradorAlbaranes::generar(const PedidoAlbaranes &pedido, QString &problema) const
{
    clsEmpresa empresa(m_conexion, m_reloj);
    if (!CargarEmpresaGenerada(m_conexion, empresa, problema))
        return {};
    const int codigoEmpresa = empresa.Codigo();
    // MIN over no rows gives NULL, which toInt turns into 0; the zero is caught with the other
    // missing pieces below.
    const int serie = m_conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Series WHERE Cod_Empresa = ? AND Bloqueada = 0"),
                                        {codigoEmpresa}).toInt();
    const int almacen = m_conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Almacenes WHERE Cod_Empresa = ?"), {codigoEmpresa}).toInt();
    // The tariff is looked up under the company that holds the articles, EmpresaArticulos, not
    // necessarily codigoEmpresa.
    const int tarifa = m_conexion.scalar(QStringLiteral("SELECT MIN(Cod_Tarifa) FROM Tarifas WHERE Cod_Empresa = ?"),
                                         {empresa.EmpresaArticulos()}).toInt();
    // Only the customers the sales window would take for a delivery note, by its own rule.
    QList<Cliente> clientes;
    // Counting the refused customers lets the message below tell "all were refused" apart from
    // "there are none".
    int rechazados = 0;
    for (ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Nombre, Cod_FPago, TerritorioIva, Bloqueado, Credito, Tipo_Venta"
                                                          " FROM Clientes WHERE Cod_Empresa = ? ORDER BY Codigo"),
                                           {empresa.EmpresaClientes()});
         fila.next();) {
        Cliente cliente;
        cliente.codigo = fila.integer(QStringLiteral("Codigo"));
        cliente.nombre = fila.text(QStringLiteral("Nombre"));
        cliente.formaPago = fila.integer(QStringLiteral("Cod_FPago"));
        cliente.territorioIva = fila.flag(QStringLiteral("TerritorioIva"));
        cliente.bloqueado = fila.flag(QStringLiteral("Bloqueado"));
        cliente.credito = fila.flag(QStringLiteral("Credito"));
        cliente.tipoVenta = fila.integer(QStringLiteral("Tipo_Venta"));
        if (ClienteVenta::Admite(cliente, TipoDoc::AlbaranFacturable, empresa))
            clientes << cliente;
        else
            ++rechazados;
    }
    QList<Articulo> articulos;
    // Only articles without lot, expiry or serial-number control and that head no kit; the order
    // by code makes every run read the same rows.
    for (ResultSet fila = m_conexion.query(
             QStringLiteral("SELECT a.Codigo, a.Descripcion, a.TipoImpuesto, t.Pvp FROM Articulos a"
                            " INNER JOIN Articulos_Tarifas t ON t.Cod_Empresa = a.Cod_Empresa AND t.Cod_Articulo = a.Codigo AND t.Cod_Tarifa = ?"
                            " WHERE a.Cod_Empresa = ? AND a.Control_Lotes = 0 AND a.Control_Caducidad = 0 AND a.Control_NSeries = 0"
                            " AND NOT EXISTS (SELECT 1 FROM Articulos_Kit2 k WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo)"
                            " ORDER BY a.Codigo ") + m_conexion.dialect().limit(),
             {tarifa, empresa.EmpresaArticulos(), ArticulosUsados});
         fila.next();)
        articulos << Articulo{fila.integer(QStringLiteral("Codigo")), fila.text(QStringLiteral("Descripcion")), fila.money(QStringLiteral("Pvp")),
                              fila.integer(QStringLiteral("TipoImpuesto"))};
    // Checked before the general message so that a database whose customers are all refused gets
    // its own reason.
    if (clientes.isEmpty() && rechazados > 0) {
        problema = QStringLiteral("Ninguno de los %1 clientes admite albaranes: están bloqueados o su crédito o su tipo de venta no lo permiten.")
                       .arg(rechazados);
        return {};
    }
    if (serie == 0 || almacen == 0 || clientes.isEmpty() || articulos.isEmpty()) {
        problema = QStringLiteral("Faltan clientes, artículos con precio, una serie o un almacén: genere antes el catálogo con 'generate DESTINO'.");
        return {};
    }
    // Dates only grow with the numbers of a series: a note dated before the series' last one
    // takes that date (so generators running at once share a range), but never one after what
    // was asked. When the whole range comes before the series' last note, nothing can be stored.
    const QDate hoy = m_reloj.today();
    // Without a range, both ends of the date window are today.
    const QDate primera = pedido.desde.isValid() ? pedido.desde : hoy;
    const QDate ultima = pedido.desde.isValid() ? pedido.hasta : hoy;
    // Reads the date of the series' last billable note in the year of the given date; the result
    // is invalid when that year has no numbering row.
    const auto ultimaDeLaSerie = [&](const QDate &fecha) {
        return ResultSet::toDate(m_conexion.scalar(QStringLiteral("SELECT Fecha FROM Numeracion_Documentos"
                                                                  " WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ? AND TipoDoc = ?"),
                                                   {codigoEmpresa, fecha.year(), serie, TipoDoc::AlbaranFacturable}));
    };
    const auto noCorrelativa = [&](const QDate &fecha) {
        return GrabacionDocumento::Mensaje(CodigoGrabacion::FechaNoCorrelativa)
               + QStringLiteral(" El último albarán de la serie %1 es del %2, posterior a %3.")
                     .arg(serie)
                     .arg(clsUtilidades::FormatoFecha(ultimaDeLaSerie(fecha)), clsUtilidades::FormatoFecha(ultima));
    };
    // Only the year of primera is read: with a range inside one month and the series' last note
    // dated after its end, the run is refused before anything is written.
    if (const QDate fecha = ultimaDeLaSerie(primera); fecha.isValid() && fecha > ultima) {
        problema = noCorrelativa(primera);
        return {};
    }

    // Every note has the same series and warehouse: the regime is decided once per tax area of
    // the customers, as the sales window decides it.
    const RegimenDocumento regimenes(m_conexion, empresa);
    // Two entries, keyed by the customer's tax-area flag, each computed from a model document that
    // holds only series, warehouse and that flag.
    std::map<bool, RegimenVenta> regimenPorZona;
    for (const bool zonaIva : {false, true}) {
        DocumentoVenta modelo;
        modelo.cabecera.serie = serie;
        modelo.cabecera.almacen = almacen;
        modelo.regimen.clienteZonaIva = zonaIva;
        regimenes.Calcular(modelo);
        regimenPorZona[zonaIva] = modelo.regimen;
    }
    // The percentage is taken from the regime without tax area and is passed for every note.
    const GrabacionDocumento::Porcentaje porcentaje = regimenes.Porcentaje(regimenPorZona[false]);
    // This run's working documents are tied to its session; those of killed runs go first.
    const SesionHerramienta sesion(m_conexion, QStringLiteral("zelvorin-admin generate"), m_reloj);
    // Abandoned working documents are removed before this run's tables exist, and their count goes
    // into the result.
    AlbaranesGenerados hechos{serie, 0, 0, TablasTrabajo::BorrarAbandonados(m_conexion)};
    MensajesRecogidos mensajes;
    TablasTrabajo tablas(m_conexion, empresa, mensajes);
    tablas.setSesion(sesion.Id());
    const GrabacionDocumento grabacion(m_conexion, codigoEmpresa, clsUsuario::SinUsuario, m_reloj);
    // Inclusive day count: a range from the 1st to the 10th of a month gives 10; with no range it
    // stays 0, and every note takes today.
    const int dias = pedido.desde.isValid() ? int(pedido.desde.daysTo(pedido.hasta)) + 1 : 0;

    for (int n = 0; n < pedido.albaranes; ++n) {
        // The customer index is n × 7919 modulo the number of customers, computed in 64 bits so
        // large n cannot overflow int.
        const Cliente &cliente = clientes.at(int((qint64(n) * 7919) % clientes.size()));
        DocumentoVenta documento;
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &cabecera = documento.cabecera;
        cabecera.serie = serie;
        // The offset is n × dias / albaranes rounded down, so dates never decrease: 10 days and 4
        // notes give offsets 0, 2, 5 and 7.
        cabecera.fecha = dias > 0 ? pedido.desde.addDays(qint64(n) * dias / pedido.albaranes) : hoy;
        cabecera.almacen = almacen;
        cabecera.almacenStock = almacen;
        cabecera.cliente = cliente.codigo;
        // A customer without a payment method gets method 1.
        cabecera.formaPago = cliente.formaPago > 0 ? cliente.formaPago : 1;
        cabecera.entrega.nombre = cliente.nombre;
        documento.regimen = regimenPorZona[cliente.territorioIva];
        for (int l = 0; l < pedido.lineas; ++l) {
            // The article index runs over the overall line count n × lineas + l, times 104729,
            // modulo the article count.
            const Articulo &articulo = articulos.at(int((qint64(n) * pedido.lineas + l) * 104729 % articulos.size()));
            LineaVenta linea;
            linea.codArticulo = articulo.codigo;
            linea.descripcion = articulo.descripcion;
            // Units cycle from 1 to 5 with n + l: n = 2 and l = 4 give 6 % 5 + 1 = 2.
            linea.unidades = Currency::fromDouble(1 + (n + l) % 5);
            linea.precio = articulo.precio;
            linea.pvpBase = articulo.precio;
            linea.importeLinea = linea.unidades * linea.precio;
            linea.tipoImpuestoAplicado = articulo.tipoImpuesto;
            documento.lineas << linea;
            documento.totales.importe += linea.importeLinea;
            // Each line is saved to the working tables with its 1-based position as soon as it is
            // added; on failure the notes stored so far are returned with the collected messages.
            if (!tablas.Guardar_Temporal(documento, l + 1, false)) {
                problema = mensajes.textos.join(QLatin1Char('\n'));
                return hechos;
            }
        }
        // The note is stored from the working document that tablas holds.
        ResultadoGrabacion resultado = grabacion.GrabarNuevo(documento, tablas.Codigo(), porcentaje);
        // Another generator stored a later date in the series meanwhile: this note takes that date,
        // as often as others overtake it, as long as it stays within what was asked (dates only grow).
        for (int intento = 0; resultado.codigo == CodigoGrabacion::FechaNoCorrelativa && intento < MaximoIntentos; ++intento) {
            const QDate posterior = ultimaDeLaSerie(cabecera.fecha);
            if (!posterior.isValid() || posterior > ultima) {
                resultado.mensaje = noCorrelativa(cabecera.fecha);
                break;
            }
            cabecera.fecha = posterior;
            // If the header cannot be updated, the loop ends and the last refusal is reported
            // below.
            if (!tablas.Actualizar_Cabecera(documento))
                break;
            resultado = grabacion.GrabarNuevo(documento, tablas.Codigo(), porcentaje);
        }
        if (!resultado.correcto()) {
            problema = QStringLiteral("El albarán %1 no se grabó: %2").arg(n + 1).arg(resultado.mensaje);
            // A refused note's working document is deleted before returning.
            tablas.Borrar_Temporal(documento);
            return hechos;
        }
        tablas.Olvidar();
        ++hechos.albaranes;
        // Every requested line was saved, so the full count is added.
        hechos.lineas += pedido.lineas;
    }
    return hechos;
}
