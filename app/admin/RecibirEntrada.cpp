/*
 * Types a goods receipt read from a file into a working receipt for the lowest-coded company of
 * the database, as the receipt window would, and reports either the stored receipt's key, lines
 * and taxes or the messages that stopped it. Ejecutar reads and checks everything the file says
 * (header amounts, adjustment types, lots, dates) before any write. It then hands the warehouse,
 * supplier, header and each line to EntradaEnCurso, whose console dialogs collect every message.
 * Each refusal is thrown as Rechazo and caught in one place, beside currency and database errors.
 * On success leerGrabada reads back what was stored; otherwise a receipt still in progress is
 * cancelled.
 */
#include "admin/RecibirEntrada.h"

#include "admin/ConsoleDialogs.h"
#include "admin/EntradaXml.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/types/CurrencyError.h"
#include "receipts/cabecera/FechasEntrada.h"
#include "receipts/cabecera/GastosCabeceraEntrada.h"
#include "receipts/documento/EntradaEnCurso.h"
#include "receipts/lineas/SelectoresEntradaSinVentana.h"

namespace {

// A refusal: its message is the last of the result's. A failure is one the database caused, not
// the file or the options.
struct Rechazo
{
    // Appended to the result only when the dialogs did not already end with the same text.
    QString mensaje;
    // Copied into Resultado::fallo; it stays false for refusals caused by the file or the options.
    bool fallo = false;
};

// Throwing rather than returning lets every check in Ejecutar's try block stop at the first
// refusal, with no write done by the checks that come before it.
void rechazarSi(bool rechazada, const QString &mensaje)
{
    if (rechazada)
        throw Rechazo{mensaje};
}

// A header amount as its field takes it: empty is 0, anything else a positive number.
Currency importe(const QString &elemento, const QString &texto)
{
    // A blank or whitespace-only text gives a default Currency without consulting the parser.
    if (texto.trimmed().isEmpty())
        return {};
    const std::optional<Currency> valor = clsUtilidades::LeerNumeroExacto(texto);
    // Zero passes; a text the parser cannot read, or a value below zero such as "-5", is refused
    // with the trimmed text quoted.
    rechazarSi(!valor || *valor < Currency(),
               QStringLiteral("El elemento %1 de la cabecera debe ser un importe positivo: \"%2\".").arg(elemento, texto.trimmed()));
    return *valor;
}

// One of a header list's two positions; empty is the first.
std::optional<int> opcion(const QString &elemento, const QString &texto, const QString &significado)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return std::nullopt;
    // Only the exact trimmed texts "0" and "1" pass: "01" or "2" are refused. An empty text
    // returns nullopt so the caller picks the default.
    rechazarSi(limpio != QLatin1String("0") && limpio != QLatin1String("1"),
               QStringLiteral("El elemento %1 de la cabecera debe ser %2: \"%3\".").arg(elemento, significado, limpio));
    return limpio.toInt();
}

// The header's discount or one of its expenses, as the window's field and its type list take
// them under the company's parameter.
void ajuste(const clsEmpresa &empresa, const char *parametro, const QString &elemento, const QString &valorTexto, const QString &tipoTexto,
            bool porUnidades, Currency &valor, int &tipo)
{
    // The type's element name is the value's with a leading T, e.g. "Dto" gives "TDto", used only
    // in messages.
    const QString elementoTipo = QLatin1Char('T') + elemento;
    valor = importe(elemento, valorTexto);
    const std::optional<int> pedido =
        opcion(elementoTipo, tipoTexto, QStringLiteral("%1 (porcentaje) o %2 (importe)").arg(TipoValorEntrada::Porcentaje).arg(TipoValorEntrada::Importe));
    // What the company offers depends on its parameter and on whether costs are prorated by units,
    // so the same file can be accepted by one company and refused by another.
    const auto oferta = GastosCabeceraEntrada::Ofrecer(empresa.Parametro(QString::fromLatin1(parametro)).toInt(), porUnidades, false);
    // With no field offered, only a zero amount passes, and the type is still set to the one the
    // offer carries.
    if (!oferta.campo) {
        rechazarSi(!valor.isZero(), QStringLiteral("La empresa no permite indicar %1 en la cabecera de las entradas.").arg(elemento));
        tipo = oferta.tipo;
        return;
    }
    // A type the company fixes is never taken from the file by changing what its value means.
    rechazarSi(pedido && !oferta.tipoLibre && *pedido != oferta.tipo,
               QStringLiteral("La empresa fija el tipo de %1 en %2 (%3): el fichero indica %4.")
                   .arg(elemento)
                   .arg(oferta.tipo)
                   .arg(oferta.tipo == TipoValorEntrada::Porcentaje ? QStringLiteral("porcentaje") : QStringLiteral("importe"))
                   .arg(*pedido));
    // When the file gives no type, the offer's own type is used; Descuento then checks the value
    // under that type.
    const GastosCabeceraEntrada::Valor leido = GastosCabeceraEntrada::Descuento(valor, pedido.value_or(oferta.tipo), oferta);
    rechazarSi(!leido.validacion.aceptada, leido.validacion.mensaje);
    tipo = leido.tipo;
}

// The header as the window's fields take the file's values.
DocumentoEntrada cabecera(const EntradaXml &fichero, const clsEmpresa &empresa)
{
    DocumentoEntrada documento;
    documento.documento = fichero.documento;
    documento.importe = importe(QStringLiteral("Importe"), fichero.importe);
    // An empty Prorrateo means prorating by amount.
    documento.prorrateo = opcion(QStringLiteral("Prorrateo"), fichero.prorrateo,
                                 QStringLiteral("%1 (por importe) o %2 (por unidades)").arg(ProrrateoEntrada::PorImporte).arg(ProrrateoEntrada::PorUnidades))
                              .value_or(ProrrateoEntrada::PorImporte);
    // Computed before the three adjustments because each offer depends on it.
    const bool porUnidades = documento.prorrateo == ProrrateoEntrada::PorUnidades;
    // Checked in this order, so a file wrong in both Dto and GDF reports only Dto.
    ajuste(empresa, "Compras_DtoCabPermitido", QStringLiteral("Dto"), fichero.dto, fichero.tDto, porUnidades, documento.descuento, documento.tipoDto);
    ajuste(empresa, "Compras_GDFCabPermitido", QStringLiteral("GDF"), fichero.gdf, fichero.tGdf, porUnidades, documento.gdf, documento.tipoGDF);
    ajuste(empresa, "Compras_GFFCabPermitido", QStringLiteral("GFF"), fichero.gff, fichero.tGff, porUnidades, documento.gff, documento.tipoGFF);
    return documento;
}

// The lot each line's dialog takes, read before anything is written.
QList<LoteEntrada> lotes(const EntradaXml &fichero)
{
    // One lot per line in file order, so Ejecutar can take lotesLineas.at(n) for line n.
    QList<LoteEntrada> lotes;
    for (int n = 0; n < fichero.lineas.size(); ++n) {
        const LineaEntradaXml &linea = fichero.lineas.at(n);
        LoteEntrada lote{.lote = linea.lote};
        // Expiry is optional; a present but unreadable date refuses, naming the line from 1.
        if (!linea.caducidad.trimmed().isEmpty()) {
            lote.caducidad = clsUtilidades::LeerFecha(linea.caducidad);
            rechazarSi(!lote.caducidad.isValid(), QStringLiteral("La caducidad de la línea %1 no es una fecha (dd/mm/aaaa): \"%2\".")
                                                      .arg(n + 1)
                                                      .arg(linea.caducidad.trimmed()));
        }
        lotes << lote;
    }
    return lotes;
}

QString describir(int numero, const LineaEntradaXml &linea)
{
    // The barcode identifies the line because the article has not necessarily been found yet.
    return QStringLiteral("La línea %1 (%2) no se admite.").arg(numero).arg(linea.codBarras.trimmed());
}

} // namespace

// The clock is held by reference, so it must outlive this object.
RecibirEntrada::RecibirEntrada(Connection conexion, const Clock &reloj) : m_conexion(std::move(conexion)), m_reloj(reloj)
{
}

RecibirEntrada::Resultado RecibirEntrada::Ejecutar(const Peticion &peticion) const
{
    // Declared outside the try so the cancel step after the catches can still reach the working
    // receipt; declared in this order so entrada is destroyed before the objects it was built on.
    Resultado resultado;
    ConsoleDialogs dialogos;
    std::optional<clsEmpresa> empresa;
    std::optional<SelectoresEntradaSinVentana> selectores;
    std::optional<EntradaEnCurso> entrada;
    try {
        QString error;
        // A file that cannot be read is refused with the reader's own error text appended.
        const std::optional<EntradaXml> fichero = EntradaXml::Leer(peticion.fichero, error);
        rechazarSi(!fichero, QStringLiteral("Error al leer el fichero de la entrada: ") + error);
        rechazarSi(fichero->lineas.isEmpty(), QStringLiteral("El fichero no tiene ninguna línea."));
        // MIN over an empty table gives null, which is refused instead of loading company 0.
        const QVariant codigoEmpresa = m_conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas"));
        rechazarSi(codigoEmpresa.isNull(), QStringLiteral("La base de datos no tiene ninguna empresa."));
        empresa.emplace(m_conexion, m_reloj);
        empresa->setCodigo(codigoEmpresa.toInt());
        // A company that cannot load is the database's failure, not the input's.
        if (!empresa->Cargar())
            throw Rechazo{empresa->ultimoError(), true};

        // Everything the file says is read before anything is written.
        DocumentoEntrada documento = cabecera(*fichero, *empresa);
        const QList<LoteEntrada> lotesLineas = lotes(*fichero);
        const FechasEntrada fechas(*empresa, m_reloj);
        // With no date requested, today's date is used; it is turned into text because
        // FechasEntrada checks the text as the window's field would.
        const QString textoFecha = clsUtilidades::FormatoFecha(peticion.fecha.isValid() ? peticion.fecha : m_reloj.today());
        const FechasEntrada::Resultado fecha = fechas.Fecha(textoFecha);
        rechazarSi(!fecha.validacion.aceptada, fecha.validacion.mensaje);
        // The accounting date is checked against the date just accepted, so that one must succeed
        // first.
        const FechasEntrada::Resultado fechaContable = fechas.FechaContable(textoFecha, fecha.fecha);
        rechazarSi(!fechaContable.validacion.aceptada, fechaContable.validacion.mensaje);
        documento.fecha = fecha.fecha;
        documento.fechaCont = fechaContable.fecha;

        // Built before entrada, which takes it and the dialogs by reference.
        selectores.emplace(dialogos);
        entrada.emplace(m_conexion, *empresa, clsUsuario::SinUsuario, dialogos, *selectores);
        // A non-positive code is refused without asking EntradaEnCurso.
        rechazarSi(peticion.almacen <= 0 || !entrada->TomarAlmacen(peticion.almacen),
                   QStringLiteral("El almacén %1 no se acepta para esta entrada.").arg(peticion.almacen));
        rechazarSi(peticion.proveedor <= 0 || !entrada->TomarProveedor(peticion.proveedor),
                   QStringLiteral("El proveedor %1 no se acepta para esta entrada.").arg(peticion.proveedor));
        rechazarSi(!entrada->TomarCabecera(documento), QStringLiteral("La cabecera de la entrada no se admite."));

        // The same text serves as both the date and the accounting date.
        const CabeceraTecleada tecleada{textoFecha, textoFecha, documento.documento, peticion.proveedor, peticion.almacen};
        for (int n = 0; n < fichero->lineas.size(); ++n) {
            const LineaEntradaXml &linea = fichero->lineas.at(n);
            // Set before the article is looked up so the line's lot dialog is answered with the
            // file's lot.
            selectores->Linea(n + 1, lotesLineas.at(n));
            rechazarSi(!entrada->BuscarArticulo(linea.codBarras), describir(n + 1, linea));
            // Storing the line is the step that writes: an error box there is the database's.
            const int erroresAntes = dialogos.errors();
            // A refused line counts as a database failure only when an error box appeared while
            // confirming it.
            if (!entrada->ConfirmarLinea(tecleada, {linea.bultos, linea.unidades, linea.precio, linea.pDescuento}).guardada)
                throw Rechazo{describir(n + 1, linea), dialogos.errors() > erroresAntes};
        }
        // Same count for the final confirmation: a stop with no new error box is a refusal, not a
        // failure.
        const int erroresAntes = dialogos.errors();
        const std::optional<ClaveEntrada> clave = entrada->Confirmar();
        if (!clave)
            throw Rechazo{QStringLiteral("La confirmación se ha detenido."), dialogos.errors() > erroresAntes};
        // Set only once a key exists, which is what lets the code below tell success from every
        // caught path.
        resultado.grabada = true;
        resultado.clave = *clave;
        resultado.mensajes = dialogos.messages();
    } catch (const Rechazo &rechazo) {
        resultado.mensajes = dialogos.messages();
        // Prevents the refusal being listed twice when the last dialog already said it.
        if (resultado.mensajes.isEmpty() || resultado.mensajes.constLast() != rechazo.mensaje)
            resultado.mensajes << rechazo.mensaje;
        resultado.fallo = rechazo.fallo;
    } catch (const CurrencyError &) {
        // Overflowing amounts are an input refusal, so fallo stays false.
        resultado.mensajes = dialogos.messages();
        resultado.mensajes << QStringLiteral("Los importes de la entrada sobrepasan el máximo que se puede guardar.");
    } catch (const DatabaseError &error) {
        resultado.mensajes = dialogos.messages();
        resultado.mensajes << QStringLiteral("Error de la base de datos: ") + error.message();
        resultado.fallo = true;
    }
    // A receipt that was stored is reported as stored even if reading it back fails; that read
    // failure only sets fallo.
    if (resultado.grabada) {
        try {
            leerGrabada(resultado);
        } catch (const DatabaseError &error) {
            resultado.mensajes << QStringLiteral("La entrada %1 se ha grabado, pero no se ha podido leer: %2").arg(resultado.clave.codigo).arg(error.message());
            resultado.fallo = true;
        }
        return resultado;
    }
    // Nothing stays behind: the lines already typed leave the working tables.
    if (entrada && entrada->EnCurso()) {
        // Only the dialogs raised by the cancel itself are appended, after any database error it
        // threw.
        const int mensajesAntes = int(dialogos.messages().size());
        bool cancelada = false;
        try {
            cancelada = entrada->Cancelar();
        } catch (const DatabaseError &error) {
            resultado.mensajes << error.message();
        }
        resultado.mensajes << dialogos.messages().mid(mensajesAntes);
        if (!cancelada) {
            // A receipt left on the working tables is always a failure, even after a refusal
            // caused by the input.
            resultado.mensajes << QStringLiteral("La entrada %1 ha quedado en las tablas de trabajo: cancélela desde la ventana de entradas.")
                                      .arg(entrada->Documento().clave.codigo);
            resultado.fallo = true;
        }
    }
    return resultado;
}

void RecibirEntrada::leerGrabada(Resultado &resultado) const
{
    const ClaveEntrada &clave = resultado.clave;
    // The four key parts bind the same condition in both queries.
    const QVariantList valoresClave{clave.empresa, clave.ejercicio, clave.almacen, clave.codigo};
    const QString condicion = QStringLiteral(" WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ? AND Codigo = ?");
    // Lines come back in Num_Linea order, one LineaGrabada each.
    for (ResultSet fila = m_conexion.query(QStringLiteral("SELECT Cod_Articulo, ImporteCargado, CuotaImpuesto, PrecioG FROM Entradas_Lineas")
                                               + condicion + QStringLiteral(" ORDER BY Num_Linea"),
                                           valoresClave);
         fila.next();)
        resultado.lineas << LineaGrabada{fila.integer(QStringLiteral("Cod_Articulo")), fila.money(QStringLiteral("ImporteCargado")),
                                         fila.money(QStringLiteral("CuotaImpuesto")), fila.money(QStringLiteral("PrecioG"))};
    // Each tax row's base and quota are added under its type into the result's table.
    for (ResultSet fila = m_conexion.query(QStringLiteral("SELECT Tipo, Base, Cuota FROM Entradas_Impuestos") + condicion
                                               + QStringLiteral(" ORDER BY Tipo"),
                                           valoresClave);
         fila.next();)
        resultado.impuestos.Sumar(fila.integer(QStringLiteral("Tipo")), fila.money(QStringLiteral("Base")), fila.money(QStringLiteral("Cuota")));
}
