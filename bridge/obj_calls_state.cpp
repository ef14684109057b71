// The ObjCalls operations that answer from the bridge state alone, the same
// on every platform: the banner flag, the product list and the payment outcome.
#include "bridge/bridge_state.h"
#include "bridge/obj_calls.h"

bool ObjCalls::AdsBannerIsVisibled() { return bridgeState().bannerVisible(); }

int ObjCalls::GetProductsCount() { return bridgeState().productCount(); }
int ObjCalls::GetProductIndex(const char* identifier) { return bridgeState().productIndex(identifier); }

bool ObjCalls::GetProduct(int index, char* identifier, int& kind) {
  if (!bridgeState().productIdentifier(index, identifier)) return false;
  kind = 0;
  return true;
}

bool ObjCalls::GetProductName(const char* identifier, char* name, char* price) {
  return bridgeState().productNameAndPrice(identifier, name, price);
}

bool ObjCalls::GetProductPrice(const char* identifier, char* price) {
  return bridgeState().productPrice(identifier, price);
}

void ObjCalls::BuyProductIdentifier(const char* identifier) { ExecPayment(0, identifier); }
int ObjCalls::GetPaymentState() { return bridgeState().paymentState(); }
void ObjCalls::GetPaymentLastError(char* error) { bridgeState().paymentLastError(error); }

void ObjCalls::SleepEnabled(bool) {}
