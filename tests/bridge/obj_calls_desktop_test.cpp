/*
 * Pins down how ObjCalls behaves on the desktop, where there are no adverts and no products. The
 * calls must still be harmless to make, and the queries must give the same "nothing there" answers
 * the game already handles: false, -1 or 0, with output buffers left alone. The other half checks
 * the two address filters: isWebAddress judges the form of an address, leadsSomewhere also whether
 * its host can be a real one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge/obj_calls.h"
#include "platform/desktop/web_address.h"

namespace {

// Showing an advert must simply return. The banner's visibility is a plain flag all the same: it
// reads back what was last set.
TEST(DesktopObjCalls, NoAdverts) {
  ObjCalls::onCreate();
  ObjCalls::ADS_ShowInterstitial(0);
  ObjCalls::ADS_ShowReward();
  EXPECT_FALSE(ObjCalls::ADS_HasInterstitialCached());
  EXPECT_FALSE(ObjCalls::ADS_IsRewardReady());
  EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), -1);
  EXPECT_FALSE(ObjCalls::AdsBannerIsVisibled());
  ObjCalls::AdsBannerVisibled(true);
  EXPECT_TRUE(ObjCalls::AdsBannerIsVisibled());
}

TEST(DesktopObjCalls, NoProducts) {
  ObjCalls::GetProducts();
  EXPECT_EQ(ObjCalls::GetProductsCount(), 0);
  EXPECT_EQ(ObjCalls::GetProductIndex(kProductIdentifiers[0]), -1);
  // The known text and the 5 in `kind` below reveal any write by a failed look-up.
  char price[kProductTextSize] = "untouched";
  EXPECT_FALSE(ObjCalls::GetProductPrice(kProductIdentifiers[0], price));
  EXPECT_STREQ(price, "untouched");
  char name[kProductTextSize];
  EXPECT_FALSE(ObjCalls::GetProductName(kProductIdentifiers[0], name, price));
  int kind = 5;
  EXPECT_FALSE(ObjCalls::GetProduct(0, name, kind));
  EXPECT_EQ(kind, 5);
}

// The state is read straight after the call, with no waiting: the purchase has already failed when
// BuyProductIdentifier returns.
TEST(DesktopObjCalls, PurchaseFailsAtOnceWithAText) {
  ObjCalls::BuyProductIdentifier(kProductIdentifiers[2]);
  EXPECT_EQ(ObjCalls::GetPaymentState(), kPaymentFailed);
  // Zeroed, so that a call that wrote nothing would give length 0 and fail the check below.
  char error[kPaymentErrorSize] = {};
  ObjCalls::GetPaymentLastError(error);
  EXPECT_GT(std::strlen(error), 0u);
}

struct AddressCase {
  const char* address;
  bool web;
  // A null address needs its own branch, as std::string cannot be built from null.
  friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << (c.address ? testing::PrintToString(std::string(c.address)) : "null"); }
};

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyHttpAndHttpsGoToTheBrowser) {
  EXPECT_EQ(isWebAddress(GetParam().address), GetParam().web) << (GetParam().address ? GetParam().address : "null");
}

// The scheme is compared without regard to case and must be followed by "//" and a host that is
// not empty. Spaces and control characters refuse the address wherever they stand, while bytes
// above ASCII pass.
INSTANTIATE_TEST_SUITE_P(
    Table, WebAddress,
    testing::Values(AddressCase{"https://store.example.com/apps/details?id=com.verolith.pelmora", true},
                    AddressCase{"http://example.org", true}, AddressCase{"HTTPS://EXAMPLE.ORG/", true},
                    AddressCase{"https://example.org/caf\xC3\xA9", true},
                    AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                    AddressCase{"ftp://example.org", false}, AddressCase{"market://details?id=x", false},
                    AddressCase{"--help", false}, AddressCase{" https://example.org", false},
                    AddressCase{"https://example.org/a b", false}, AddressCase{"https://example.org/\n", false},
                    AddressCase{"https://", false}, AddressCase{"https:///path", false},
                    AddressCase{"http:example.org", false}, AddressCase{"", false}, AddressCase{nullptr, false}));

// The host is judged after the user part, the port, a final dot and letter case are set aside:
// "EXAMPLE.NET." counts as example.net. A reserved name matters only at the end of the host, so
// shop.example is refused and shop.example.company.com is not.
TEST(WebAddress, OnlyARealHostLeadsSomewhere) {
  struct Case {
    const char* address;
    bool real;
  } cases[] = {
      {"https://games.verolith.com/more", true},
      {"http://verolith.com", true},
      {"https://shop.example.company.com/", true},  // "example" as a word is no reserved name
      {"https://store.example.com/apps/dev?id=0000000000000000000", false},  // the build's placeholder
      {"https://example.com", false},
      {"https://EXAMPLE.NET./x", false},
      {"https://a.b.example.org:8080/", false},
      {"https://user@example.org/", false},
      {"https://shop.example/", false},
      {"https://host.invalid", false},
      {"https://run.test/", false},
      {"http://localhost:8000/", false},
      {"https://app.localhost", false},
      {"ftp://verolith.com", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(leadsSomewhere(c.address), c.real) << (c.address ? c.address : "null");
}

}  // namespace
