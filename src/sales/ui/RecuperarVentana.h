#pragma once

#include "components/catalogue/DatosVentaArticulo.h"
#include "sales/recuperacion/RecuperacionDocumento.h"

#include <QObject>

#include <functional>
#include <memory>

class CicloDocumento;
class QLineEdit;
class QWidget;
struct Sesion;

// The sales window's retrieve button and its reference field's Enter: the document picker, the
// retrieval into the window's document, and the document shown again however it went.
class RecuperarVentana : public QObject
{
    Q_OBJECT
public:
    // aceptarCliente takes a customer as typing it in the window would (false refuses it) and
    // leaves the screen's header in the document; mostrar shows the document, header and lines.
    RecuperarVentana(QWidget &ventana, Sesion &sesion, CicloDocumento &ciclo, std::function<bool(int cliente)> aceptarCliente,
                     std::function<void()> mostrar);
    ~RecuperarVentana() override;

    // The retrieve button.
    void Recuperar();
    // One stored document chosen elsewhere, brought in as the picker's choice would be.
    void Recuperar(const DocumentoElegido &elegido);
    // Enter on the reference field loads the document it names, for operations that refer to one.
    void VigilarReferencia(QLineEdit *referencia);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecuperacionDocumento recuperacion();
    // Whether the window's document may take another's lines now; says why not.
    bool admite();
    void cargarReferencia();

    QWidget &m_ventana;
    Sesion &m_sesion;
    CicloDocumento &m_ciclo;
    std::function<bool(int)> m_aceptarCliente;
    std::function<void()> m_mostrar;
    std::unique_ptr<DatosVentaArticulo> m_precios;
    QLineEdit *m_referencia = nullptr;
};
