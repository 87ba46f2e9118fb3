/*
 * Releases the network's objects first, then empties the callbacks' handler lists.
 */
#include "ads/BaseAds.h"

void BaseAds::OnDestroyed() {
    Release();
    OnRewardClosed.Clear();
    OnRewardRewarded.Clear();
    OnInterstitialClosed.Clear();
    OnInterstitialShowed.Clear();
    OnRewardShowed.Clear();
}
