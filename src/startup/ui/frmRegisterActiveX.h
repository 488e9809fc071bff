#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// Registers the program's components for the user. Nothing on this platform needs registering,
// so the window shows its progress over an empty list and reports success.
class frmRegisterActiveX : public QDialog
{
    Q_OBJECT
public:
    explicit frmRegisterActiveX(QWidget *parent = nullptr);
    bool Result() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void registrar();

    QLabel *m_lblInfo;
    QProgressBar *m_pgb;
    bool m_result = false;
};
