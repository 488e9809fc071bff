#pragma once

#include <QWidget>

class QLabel;

// The wait window shown during long operations: frameless, out of the task bar and centred on the
// window the user is working in. MensajeEspera shows and hides its one shared instance.
class frmMsg : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Mensaje READ Mensaje WRITE setMensaje)
public:
    explicit frmMsg(QWidget *parent = nullptr);

    QString Mensaje() const;
    // An empty text keeps the one shown; the window widens or narrows to the text either way.
    void setMensaje(const QString &mensaje);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ajustarAncho();
    void centrar();

    QLabel *m_lblMsg;
};
