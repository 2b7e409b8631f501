// The areas of the meter query object: made with the helper, handed out by
// it, gone with it.
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

struct DD_Helper::Areas {
    Areas(DD_Helper& helper, DD_PartReader& parts)
        : versions(helper, parts),
          designation(helper, parts),
          configuration(helper, parts),
          families(helper, parts),
          fields(helper, parts),
          ratings(helper, parts),
          network(helper, parts),
          calendar(helper, parts),
          activation(helper, parts),
          parameters(helper, parts),
          objects(helper, parts),
          texts(helper, parts)
    {
    }

    DD_Versions versions;
    DD_Designation designation;
    DD_Configuration configuration;
    DD_Families families;
    DD_Fields fields;
    DD_Ratings ratings;
    DD_Network network;
    DD_Calendar calendar;
    DD_Activation activation;
    DD_Parameters parameters;
    DD_Objects objects;
    DD_Texts texts;
};

std::unique_ptr<DD_Helper::Areas, DD_Helper::AreasDeleter> DD_Helper::makeAreas(DD_Helper& helper,
                                                                                DD_PartReader& parts)
{
    return std::unique_ptr<Areas, AreasDeleter>(new Areas(helper, parts));
}

void DD_Helper::AreasDeleter::operator()(Areas* areas) const
{
    delete areas;
}

DD_Versions& DD_Helper::versions()
{
    return m_areas->versions;
}

const DD_Versions& DD_Helper::versions() const
{
    return m_areas->versions;
}

DD_Designation& DD_Helper::designation()
{
    return m_areas->designation;
}

const DD_Designation& DD_Helper::designation() const
{
    return m_areas->designation;
}

DD_Configuration& DD_Helper::configuration()
{
    return m_areas->configuration;
}

const DD_Configuration& DD_Helper::configuration() const
{
    return m_areas->configuration;
}

DD_Families& DD_Helper::families()
{
    return m_areas->families;
}

const DD_Families& DD_Helper::families() const
{
    return m_areas->families;
}

DD_Fields& DD_Helper::fields()
{
    return m_areas->fields;
}

const DD_Fields& DD_Helper::fields() const
{
    return m_areas->fields;
}

DD_Ratings& DD_Helper::ratings()
{
    return m_areas->ratings;
}

const DD_Ratings& DD_Helper::ratings() const
{
    return m_areas->ratings;
}

DD_Network& DD_Helper::network()
{
    return m_areas->network;
}

const DD_Network& DD_Helper::network() const
{
    return m_areas->network;
}

DD_Calendar& DD_Helper::calendar()
{
    return m_areas->calendar;
}

const DD_Calendar& DD_Helper::calendar() const
{
    return m_areas->calendar;
}

DD_Activation& DD_Helper::activation()
{
    return m_areas->activation;
}

const DD_Activation& DD_Helper::activation() const
{
    return m_areas->activation;
}

DD_Parameters& DD_Helper::parameters()
{
    return m_areas->parameters;
}

const DD_Parameters& DD_Helper::parameters() const
{
    return m_areas->parameters;
}

DD_Objects& DD_Helper::objects()
{
    return m_areas->objects;
}

const DD_Objects& DD_Helper::objects() const
{
    return m_areas->objects;
}

DD_Texts& DD_Helper::texts()
{
    return m_areas->texts;
}

const DD_Texts& DD_Helper::texts() const
{
    return m_areas->texts;
}
