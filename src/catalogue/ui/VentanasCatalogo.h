#pragma once

#include <QString>

class QWidget;
struct DescripcionTabla;
struct Sesion;

// Opens the catalogue's maintenance windows for the main window.
namespace VentanasCatalogo {

// The maintenance window of a table, for the session's company.
QWidget *abrir(const DescripcionTabla &descripcion, const Sesion &sesion, QWidget *parent = nullptr);
// The window with that name (frmArticulos, frmClientes ...); none when it is no catalogue window.
QWidget *abrir(const QString &ventana, const Sesion &sesion, QWidget *parent = nullptr);

}
