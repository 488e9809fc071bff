#include "admin/EscrituraPdf.h"

#include "admin/AdminCommands.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"

#include <QDir>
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

QString EscrituraPdf::Comprobar(const QString &fichero)
{
    if (fichero.isEmpty())
        return QStringLiteral("Falta la opción --pdf con el fichero que se escribe.");
    if (!fichero.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return QStringLiteral("El fichero de --pdf debe acabar en .pdf: %1").arg(fichero);
    const QFileInfo destino(fichero);
    const Entrada hay = entrada(QFile::encodeName(fichero));
    if (hay == Entrada::Enlace)
        return enlaceSimbolico(fichero);
    if (hay != Entrada::Nada && (hay != Entrada::Fichero || !ReportPainter::isOwnPdf(fichero)))
        return ajeno(fichero);
    if (!destino.absoluteDir().exists())
        return QStringLiteral("No existe la carpeta %1.").arg(destino.absolutePath());
    return {};
}

int EscrituraPdf::Escribir(const ReportDocument &paginas, const QString &titulo, QTextStream &errores) const
{
    Temporal temporal(m_fichero);
    QFile fichero;
    if (!fichero.open(temporal.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, fichero.errorString()));
    ReportPainter::writePdf(paginas, fichero, titulo);
    // Readable as a file the program creates is, and on the disk before it takes its name.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    if (!fichero.flush() || ::fchmod(temporal.descriptor(), 0666 & ~mascara) != 0 || ::fsync(temporal.descriptor()) != 0)
        throw ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, errorDe(errno)));
    fichero.close();
    if (m_antesDePublicar)
        m_antesDePublicar();
    const int codigo = publicar(temporal.ruta(), errores);
    if (codigo == AdminCommands::Ok)
        temporal.entregar();
    return codigo;
}

int EscrituraPdf::publicar(const QByteArray &nuevo, QTextStream &errores) const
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
