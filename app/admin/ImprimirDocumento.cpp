#include "admin/ImprimirDocumento.h"

#include "admin/AdminCommands.h"
#include "admin/CommandLine.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"
#include "sales/impresion/DatosImpresionVenta.h"
#include "sales/impresion/InformeVenta.h"
#include "sales/documento/TiposDocumento.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errorDe(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

QString enlaceSimbolico(const QString &fichero)
{
    return QStringLiteral("%1 es un enlace simbólico: no se escribe a través de él.").arg(fichero);
}

QString ajeno(const QString &fichero)
{
    return QStringLiteral("%1 ya existe y no es un PDF escrito por Zelvorin: no se sobrescribe.").arg(fichero);
}

// What lies at a path, a symbolic link taken as itself and not as what it points to.
enum class Entrada { Nada, Fichero, Enlace, Otra };

Entrada entrada(const QByteArray &ruta)
{
    struct stat datos {};
    if (::lstat(ruta.constData(), &datos) != 0)
        return Entrada::Nada;
    if (S_ISLNK(datos.st_mode))
        return Entrada::Enlace;
    return S_ISREG(datos.st_mode) ? Entrada::Fichero : Entrada::Otra;
}

// Gives `desde` the name `hacia` only while nothing has that name: neither a file that appeared
// meanwhile nor a symbolic link, dangling or not, is replaced or followed. errno tells why not.
bool sinReemplazar(const QByteArray &desde, const QByteArray &hacia)
{
    if (::renameat2(AT_FDCWD, desde.constData(), AT_FDCWD, hacia.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a hard link refuses an existing name just the same.
    if (::link(desde.constData(), hacia.constData()) != 0)
        return false;
    ::unlink(desde.constData());
    return true;
}

// A file of a fresh name beside the target, hidden, removed at the end unless it was given away.
class Temporal
{
public:
    explicit Temporal(const QString &destino)
    {
        const QFileInfo info(destino);
        m_ruta = QFile::encodeName(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
        m_descriptor = ::mkostemp(m_ruta.data(), O_CLOEXEC);
        if (m_descriptor < 0)
            throw ReportError(QStringLiteral("No se puede escribir en %1: %2").arg(info.absolutePath(), errorDe(errno)));
    }
    ~Temporal()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (m_quitar)
            ::unlink(m_ruta.constData());
    }
    Temporal(const Temporal &) = delete;
    Temporal &operator=(const Temporal &) = delete;

    const QByteArray &ruta() const { return m_ruta; }
    int descriptor() const { return m_descriptor; }
    // Its name now belongs to what was put there, or to no one: it is not removed.
    void entregar() { m_quitar = false; }

private:
    QByteArray m_ruta;
    int m_descriptor = -1;
    bool m_quitar = true;
};

} // namespace

ImprimirDocumento::ImprimirDocumento(const Clock &reloj) : m_reloj(reloj)
{
    m_clave.ejercicio = reloj.today().year();
    m_clave.tipoDoc = TipoDoc::Factura;
}

QString ImprimirDocumento::Leer(const CommandLine &linea)
{
    const struct
    {
        const char *opcion;
        int *valor;
        bool obligatoria;
    } numeros[] = {{"--serie", &m_clave.serie, true}, {"--numero", &m_clave.codigo, true},
                   {"--ejercicio", &m_clave.ejercicio, false}, {"--tipo", &m_clave.tipoDoc, false},
                   {"--empresa", &m_empresa, false}};
    for (const auto &numero : numeros) {
        const QString opcion = QString::fromLatin1(numero.opcion);
        const QString texto = linea.value(opcion);
        if (texto.isEmpty()) {
            if (numero.obligatoria)
                return QStringLiteral("Falta la opción %1.").arg(opcion);
            continue;
        }
        bool correcto = false;
        *numero.valor = texto.toInt(&correcto);
        if (!correcto || *numero.valor <= 0)
            return QStringLiteral("El valor de %1 debe ser un número entero positivo.").arg(opcion);
    }
    const TipoDocumento *tipo = TiposDocumento::Buscar(m_clave.tipoDoc);
    if (!tipo || !tipo->familia.existe())
        return QStringLiteral("No hay documentos guardados de tipo %1: --tipo es 1 factura, 2 albarán, 3 presupuesto, 4 proforma, "
                              "5 factura extraordinaria, 6 albarán de servicio técnico u 8 albarán de logística.").arg(m_clave.tipoDoc);

    m_fichero = linea.value(QStringLiteral("--pdf"));
    if (m_fichero.isEmpty())
        return QStringLiteral("Falta la opción --pdf con el fichero que se escribe.");
    if (!m_fichero.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return QStringLiteral("El fichero de --pdf debe acabar en .pdf: %1").arg(m_fichero);
    const QFileInfo destino(m_fichero);
    const Entrada hay = entrada(QFile::encodeName(m_fichero));
    if (hay == Entrada::Enlace)
        return enlaceSimbolico(m_fichero);
    if (hay != Entrada::Nada && (hay != Entrada::Fichero || !ReportPainter::isOwnPdf(m_fichero)))
        return ajeno(m_fichero);
    if (!destino.absoluteDir().exists())
        return QStringLiteral("No existe la carpeta %1.").arg(destino.absolutePath());
    return {};
}

int ImprimirDocumento::Escribir(const Connection &conexion, QTextStream &salida, QTextStream &errores) const
{
    clsEmpresa empresa(conexion, m_reloj);
    empresa.setCodigo(m_empresa);
    if (!empresa.Cargar()) {
        errores << "No se puede cargar la empresa " << m_empresa << ": " << empresa.ultimoError() << '\n';
        return AdminCommands::Refused;
    }
    // Templates are in the company's folder, or beside the program as for the desktop program.
    if (empresa.Ruta().isEmpty())
        empresa.setRuta(QCoreApplication::applicationDirPath());
    try {
        const ReportDocument paginas = InformeVenta::Paginas(conexion, empresa, m_clave, m_reloj.today());
        Temporal temporal(m_fichero);
        QFile fichero;
        if (!fichero.open(temporal.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, fichero.errorString()));
        ReportPainter::writePdf(paginas, fichero, InformeVenta::Titulo(m_clave));
        // Readable as a file the program creates is, and on the disk before it takes its name.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        if (!fichero.flush() || ::fchmod(temporal.descriptor(), 0666 & ~mascara) != 0 || ::fsync(temporal.descriptor()) != 0)
            throw ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, errorDe(errno)));
        fichero.close();
        if (m_antesDePublicar)
            m_antesDePublicar();
        const int codigo = publicar(temporal.ruta(), errores);
        if (codigo != AdminCommands::Ok)
            return codigo;
        temporal.entregar();
        salida << "Documento " << m_clave.serie << '/' << m_clave.codigo << " del ejercicio " << m_clave.ejercicio << " escrito en "
               << m_fichero << " (" << paginas.pageCount() << (paginas.pageCount() == 1 ? " página" : " páginas") << ").\n";
        return AdminCommands::Ok;
    } catch (const DocumentoNoGuardado &error) {
        errores << error.message() << '\n';
        return AdminCommands::Refused;
    } catch (const ReportError &error) {
        errores << error.message() << '\n';
    } catch (const DatabaseError &error) {
        errores << "Error: " << error.message() << '\n';
    }
    return AdminCommands::Failed;
}

int ImprimirDocumento::publicar(const QByteArray &nuevo, QTextStream &errores) const
{
    const QByteArray destino = QFile::encodeName(m_fichero);
    const auto fallo = [&](int numero) { return ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, errorDe(numero))); };
    // What lies at the target may change between looking and acting: a few rounds, each acting
    // only in ways that never destroy what another program put there.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        switch (entrada(destino)) {
        case Entrada::Enlace:
            errores << enlaceSimbolico(m_fichero) << '\n';
            return AdminCommands::Refused;
        case Entrada::Otra:
            errores << ajeno(m_fichero) << '\n';
            return AdminCommands::Refused;
        case Entrada::Nada:
            if (sinReemplazar(nuevo, destino))
                return AdminCommands::Ok;
            if (errno != EEXIST)
                throw fallo(errno);
            continue;   // something took the name meanwhile: look at it
        case Entrada::Fichero: {
            if (!ReportPainter::isOwnPdf(m_fichero)) {
                errores << ajeno(m_fichero) << '\n';
                return AdminCommands::Refused;
            }
            // The PDF there is set aside first, by a rename that moves whatever lies there by
            // now; the new one takes the name only when that was a PDF of ours, else it goes back.
            Temporal apartado(m_fichero);
            if (::rename(destino.constData(), apartado.ruta().constData()) != 0) {
                if (errno == ENOENT)
                    continue;
                throw fallo(errno);
            }
            if (entrada(apartado.ruta()) != Entrada::Fichero || !ReportPainter::isOwnPdf(QFile::decodeName(apartado.ruta()))) {
                if (sinReemplazar(apartado.ruta(), destino)) {
                    apartado.entregar();
                    errores << ajeno(m_fichero) << '\n';
                    return AdminCommands::Refused;
                }
                // The name was taken again meanwhile: what was there stays under the other name.
                apartado.entregar();
                errores << QStringLiteral("%1 ha cambiado mientras se escribía; lo que había queda en %2 y no se ha escrito nada.")
                               .arg(m_fichero, QFile::decodeName(apartado.ruta()))
                        << '\n';
                return AdminCommands::Failed;
            }
            if (sinReemplazar(nuevo, destino))
                return AdminCommands::Ok;   // the earlier PDF goes with its temporary name
            if (errno != EEXIST)
                throw fallo(errno);
            errores << QStringLiteral("%1 ha aparecido mientras se escribía: no se sobrescribe y el PDF anterior se ha quitado.").arg(m_fichero)
                    << '\n';
            return AdminCommands::Failed;
        }
        }
    }
    errores << ajeno(m_fichero) << '\n';
    return AdminCommands::Refused;
}
