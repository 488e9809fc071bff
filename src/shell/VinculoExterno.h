#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// A program that a company adds to its menu (VinculosExternos): the program and its arguments,
// ready to start without a shell.
struct VinculoExterno
{
    // What the placeholders of a link stand for.
    struct Valores
    {
        QString carpetaPrograma;   // %app.path% and app.path
        int empresa = 0;           // %emp%
        QString usuarioLogin;      // %usr%
    };

    QString programa;
    QStringList argumentos;

    // Splits the line into a program and its arguments (a part in double quotes stays one
    // argument) and fills the placeholders, in any letter case, inside each part. "%psw%" is
    // left as it is: no password goes on a command line.
    static VinculoExterno interpretar(const QString &linea, const Valores &valores);
    // The company's link with that Id; none when there is no such link.
    static std::optional<VinculoExterno> leer(const Connection &conexion, int id, const Valores &valores);
};
