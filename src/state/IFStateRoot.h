#pragma once

#include <string>

class BaseSharedObject;
class IFJissekiNotice;
class IFSoundSwitch;
class IFStatePieces;
class Pro;

// What the game state and its shared context take from the app's root, which implements it and
// hands itself to them at construction. Each answer is asked for when it is needed: the root
// builds the context, the sound and the scenes after the state, and the store may be absent.
class IFStateRoot {
  public:
    // The area of the display the stage is shown in, in stage units.
    struct DisplayArea {
        int width = 0;
        int height = 0;
        int heightMax = 0;
    };
    // The app as the install ping names it, and the app API host it goes to.
    struct Identity {
        int appID = 0;
        std::string appPrefix;
        std::string domain;
    };

    virtual ~IFStateRoot() = default;

    // The open save store; none before start-up opens it.
    virtual BaseSharedObject* saveStore() const = 0;
    // The shared context; none until it has been built (so not while it builds the state).
    virtual Pro* gameContext() const = 0;
    virtual DisplayArea displayArea() const = 0;
    virtual Identity identity() const = 0;
    // The player's sound switches; none until the sound is set up.
    virtual IFSoundSwitch* soundSwitch() const = 0;
    // The pieces the state holds for the scene.
    virtual const IFStatePieces* statePieces() const = 0;
    // The started scene, when it shows the strips of records reached; else none.
    virtual IFJissekiNotice* jissekiNotice() const = 0;
};
