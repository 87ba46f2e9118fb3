/*
 * Binds text names to the C++ members of three components, so that objects built from templates
 * can have their fields filled and their button presses routed by name. The strings stand apart
 * from the member names: a member can be renamed freely, but changing its string breaks the
 * templates that use it.
 */
#include "photo/PhotoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "photo/PhotoPageUI.h"
#include "photo/ShotFun.h"
#include "photo/ShotPage.h"

void RegisterPhotoComponents(engine::ComponentRegistry& registry) {
    registry.Register<ShotFun>("ShotFun")
        .Field("shotCam", &ShotFun::shotCam)
        .Field("shotTrans", &ShotFun::shotTrans);
    registry.Register<ShotPage>("ShotPage")
        .Field("photoWidth", &ShotPage::photoWidth)
        .Field("onSave", &ShotPage::onSave)
        .Field("onQuit", &ShotPage::onQuit)
        .Handler("SaveBtnClick", &ShotPage::SaveBtnClick)
        .Handler("ShareBtnClick", &ShotPage::ShareBtnClick)
        .Handler("QuitBtnClick", &ShotPage::QuitBtnClick);
    // The photo lists and CTexCount stay out because OnFirstEnabled resets them. ContentTrans and
    // bigPage may be left unset: that method then looks them up by path.
    registry.Register<PhotoPageUI>("PhotoPageUI")
        .Field("ContentTrans", &PhotoPageUI::ContentTrans)
        .Field("bigPage", &PhotoPageUI::bigPage)
        .Field("columnWidth", &PhotoPageUI::columnWidth)
        .Field("stripHeight", &PhotoPageUI::stripHeight)
        .Field("thumbHeight", &PhotoPageUI::thumbHeight)
        .Field("bigHeight", &PhotoPageUI::bigHeight)
        .Handler("ItemBtnClick", &PhotoPageUI::ItemBtnClick)
        .Handler("SharebtnClick", &PhotoPageUI::SharebtnClick)
        .Handler("DeleteBtnClick", &PhotoPageUI::DeleteBtnClick)
        .Handler("BackBtnClick", &PhotoPageUI::BackBtnClick)
        .Handler("QuitBtnClick", &PhotoPageUI::QuitBtnClick);
}
