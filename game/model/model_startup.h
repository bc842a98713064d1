// The model's part of the start-up order: what runs between loading the tables and building
// the scene.
#pragma once

namespace curio {

// Loads the six reference tables (RefDataMgr.InitBasic).
void LoadModelTables();
// Start-up steps of the rules, strictly in this order: grade, sundries, boosts, play modes,
// items (list, then save handler), areas, world model (sets the gold cap), currency, offline
// earnings (raises OfflineTimeGain). The object pool, the tip texts and the template
// features belong to the frame and the views and are not called here.
void InitModelLogic();

}  // namespace curio
