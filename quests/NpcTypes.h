#pragma once
// Registers the talking NPCs, cut-scenes, behaviour-tree refresher, redeem
// codes, the localized dialogue nodes and the quest tasks of the trees.
void RegisterNpcTypes();
