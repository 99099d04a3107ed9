/*
 * Checks the inventory request builders: the exact XML for viewing and for modifying one hotel's
 * inventory over the day before today and today, a shown copy that hides the API key and the
 * password, and XML escaping of attribute values.
 */
#include "web/InventoryRequest.h"

#include <gtest/gtest.h>

using namespace kestrin;

TEST(InventoryRequest, TextsAreExactAndSecretsAreMaskedWhenShown)
{
    const InventoryAccount account{QStringLiteral("kovrat-Hq4TzLw8PnXe2a"), QStringLiteral("rossi"),
                                   QStringLiteral("pw"), QStringLiteral("H1")};
    const QDate today(2024, 3, 1);
    // startDate is the day before today; here that crosses the end of a leap-year February.
    const OtaRequest view = BuildViewInventoryRequest(account, today);
    EXPECT_EQ(view.text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Request "
                                        "API_KEY=\"kovrat-Hq4TzLw8PnXe2a\" userName=\"rossi\" "
                                        "password=\"pw\"><viewInventory hotelId=\"H1\" "
                                        "startDate=\"2024-02-29\" endDate=\"2024-03-01\" "
                                        "useDLM=\"true\"/></Request>"));
    const OtaRequest modify = BuildModifyInventoryRequest(account, today);
    // modifyInventory spells its hotel attribute hotelid in lower case, unlike viewInventory's
    // hotelId, and the test pins both spellings.
    EXPECT_EQ(modify.text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Request "
                                          "API_KEY=\"kovrat-Hq4TzLw8PnXe2a\" userName=\"rossi\" "
                                          "password=\"pw\"><modifyInventory hotelid=\"H1\" "
                                          "startDate=\"2024-02-29\" endDate=\"2024-03-01\" "
                                          "noDistribution=\"true\"/></Request>"));
    EXPECT_FALSE(view.shown.contains(QStringLiteral("kovrat")));
    EXPECT_FALSE(modify.shown.contains(QStringLiteral("\"pw\"")));

    // A quote, an ampersand and angle brackets must come out as &quot;, &amp;, &lt; and &gt;
    // inside attributes.
    const InventoryAccount tricky{QStringLiteral("k"), QStringLiteral("a\"b"), QStringLiteral("&"),
                                  QStringLiteral("<H>")};
    EXPECT_TRUE(BuildViewInventoryRequest(tricky, today)
                    .text.contains(QStringLiteral("userName=\"a&quot;b\" password=\"&amp;\">"
                                                  "<viewInventory hotelId=\"&lt;H&gt;\"")));
}
