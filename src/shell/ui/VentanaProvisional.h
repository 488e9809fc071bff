#pragma once

#include <QWidget>

// A window of the program that is still to come: it carries the real window's name and shows
// what it was opened with, so that commands and tests already reach it.
class VentanaProvisional : public QWidget
{
    Q_OBJECT
public:
    VentanaProvisional(const QString &nombre, const QString &titulo, const QStringList &detalles, QWidget *parent = nullptr);
};
