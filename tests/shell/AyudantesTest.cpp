#include "Ayudantes.h"

#include <gtest/gtest.h>

namespace {

TEST(AyudantesTest, AccountMasksTakeZeroPaddedNumbers)
{
    struct Case
    {
        const char *mascara;
        int almacen;
        qint64 cliente;
        const char *cuenta;
    };
    const Case cases[] = {
        {"430AAACCCCC", 2, 123, "43000200123"},
        {"430AAACCCCC", 1234, 5, "43023400005"},   // a longer number keeps its last digits
        {"4300CCC", 0, 12345, "4300345"},
        {"70000000", 7, 9, "70000000"},            // no placeholder: unchanged
        {"43aaCC", 7, 9, "43aa09"},                // lower case is not a placeholder
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ayudantes::ExpandirMascaraCuenta(QString::fromLatin1(c.mascara), c.almacen, 0, 0, c.cliente, 0).toStdString(), c.cuenta)
            << c.mascara;
    EXPECT_EQ(Ayudantes::ExpandirMascaraCuenta(QStringLiteral("7FFPPEE"), 0, 3, 45, 0, 6).toStdString(), "7034506");
}

} // namespace
