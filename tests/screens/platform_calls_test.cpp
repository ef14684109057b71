// The screens' default road to the shell: ObjCalls as the desktop build
// answers it, with the product list the shell would report.
#include "widgets/platform_calls.h"

#include <gtest/gtest.h>

#include "bridge/bridge_state.h"

namespace {

TEST(PlatformCalls, PricesOfKnownProductsAndNothingForOthers) {
  setPlatformCalls(nullptr);
  bridgeState().addProduct("pelmora_70_hints", "1,99 EUR", "70 hints");
  PlatformCalls& shell = platformCalls();
  EXPECT_EQ(shell.productPrice("pelmora_70_hints"), "1,99 EUR");
  // Asked after a known one, an unknown product must not show the previous price.
  EXPECT_EQ(shell.productPrice("pelmora_220_hints"), "");
  EXPECT_EQ(shell.productPrice(nullptr), "");
  EXPECT_GE(shell.productsCount(), 1);
}

TEST(PlatformCalls, DesktopPurchasesFailAtOnceWithAReason) {
  setPlatformCalls(nullptr);
  PlatformCalls& shell = platformCalls();
  shell.buyProduct("pelmora_30_hints");
  EXPECT_EQ(shell.paymentState(), 3);
  EXPECT_FALSE(shell.paymentLastError().empty());
  EXPECT_FALSE(shell.rewardReady());
  EXPECT_NE(shell.rewardStatus(), 1);
}

}  // namespace
