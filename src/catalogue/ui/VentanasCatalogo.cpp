/*
 * Opens catalogue maintenance windows. A window name is first matched to its table description,
 * and that description builds a frmMantenimiento on the session's connection, company and dialogs.
 */
#include "catalogue/ui/VentanasCatalogo.h"

#include "catalogue/Descripciones.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "components/context/Sesion.h"

namespace VentanasCatalogo {

QWidget *abrir(const DescripcionTabla &descripcion, const Sesion &sesion, QWidget *parent)
{
    return new frmMantenimiento(sesion.Conexion, descripcion, *sesion.cEmpresa, *sesion.dialogos, parent);
}

QWidget *abrir(const QString &ventana, const Sesion &sesion, QWidget *parent)
{
    const DescripcionTabla *descripcion = Descripciones::porVentana(ventana);
    return descripcion ? abrir(*descripcion, sesion, parent) : nullptr;
}

}
